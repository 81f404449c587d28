#pragma once

#include <cstdint>

namespace orvak::forms {

/// How large a control is drawn. `large` and `huge` are for what must be read from across a counter.
enum class Size { small, normal, heading, large, huge };

/// What a colour means; the theme picks the colour.
enum class Tone { normal, muted, accent, good, warning, danger };

/// A colour given by its own values, where a screen's data names one: a row marked on a ground of its own.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Colour&) const = default;
};

enum class Align { left, center, right };
/// Where a window that does not fill the program's window stands in it.
enum class Place { centre, foot };

/// The program's icons. Their drawings are in `view/icons.cpp`.
enum class Icon {
    none,
    add,
    back,
    backup,
    bank,
    barcode,
    book,
    box,
    building,
    calculator,
    calendar,
    cancel,
    card,
    cart,
    cash,
    certificate,
    chart,
    check,
    clipboard,
    clock,
    close,
    copy,
    database,
    document,
    download,
    edit,
    error,
    exit,
    factory,
    filter,
    folder,
    forward,
    grid,
    help,
    home,
    image,
    information,
    invoice,
    key,
    layers,
    list,
    lock,
    mail,
    money,
    people,
    percent,
    person,
    phone,
    print,
    question,
    receipt,
    refresh,
    remove,
    save,
    scale,
    search,
    send,
    settings,
    shirt,
    store,
    support,
    tag,
    tools,
    transfer,
    truck,
    undo,
    upload,
    view,
    warning,
    zoomIn,
    zoomOut,
};

}  // namespace orvak::forms
