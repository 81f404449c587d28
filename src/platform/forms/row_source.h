#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/binding.h"

namespace orvak::forms {

/// The rows of a grid: a cursor, which need not know how many rows there are.
///
/// The row that it stands on is the grid's current row: move it, and the grid follows. To draw, the grid walks over
/// the rows on show, asks each column for its value there, and comes back.
class RowSource {
public:
    /// Names a row for as long as it exists: a record number, a position in a list.
    using Bookmark = std::int64_t;

    virtual ~RowSource() = default;

    /// Each answers false when there is no such row; where the source stands then does not matter.
    virtual bool first() = 0;
    virtual bool last() = 0;
    virtual bool next() = 0;
    virtual bool previous() = 0;

    /// Nothing when it stands on no row: there is none, or a search ran off the end.
    virtual std::optional<Bookmark> position() const = 0;
    /// Goes back to what `position` answered.
    virtual void moveTo(std::optional<Bookmark> position) = 0;
    /// How far down the current row is, from 0 to 1, if that is cheap to know. It places the scroll bar's thumb.
    virtual std::optional<double> fraction() const { return std::nullopt; }
    /// The grid is about to read the rows that it shows. A source whose current row has gone meanwhile, taken out by
    /// another window or station, stands then on a row that it still has, so that the grid's cursor stands on a row
    /// that it shows: true when it did.
    virtual bool settle() { return false; }
    /// What tells the user that a row he was typing over or clicked has gone meanwhile, and his act with it; nothing
    /// where the grid drops such an act unsaid.
    virtual std::optional<std::string> goneNotice() const { return std::nullopt; }
    /// What tells the user that the current row has gone or changed since the grid last read it to show it; nothing
    /// while it stands as shown, or where the source cannot tell. The grid asks before each key or click counts, and
    /// drops the key where it gets an answer.
    virtual std::optional<std::string> changedSinceShown() const { return std::nullopt; }
    /// Whether an act on the current row was refused since the last call, and told, because the row had gone or
    /// changed since it was shown: the keys typed after it go nowhere until the user aims again.
    virtual bool takeRefusal() { return false; }
    /// The user begins to type over a cell of the current row, or into a field beside the grid that edits it, as it is
    /// shown now.
    virtual void editing() {}
    /// What tells that the current row has gone or changed since `editing`; nothing while it stands as it was then, or
    /// where the source cannot tell.
    virtual std::optional<std::string> changedSinceEditing() const { return std::nullopt; }
    /// The grid begins to read the rows that it shows, and has read the current one to show it: a source that keeps
    /// what the user saw of a row, to write it only as it was read, keeps it then.
    virtual void pageBegins() {}
    virtual void rowShown() {}
    /// Whether the current row, as the grid last read it, holds other values than when last asked, in fields that no
    /// column shows too, as another station's save of one of those alone; it is asked once after each reading of the
    /// page, and answers false on a row other than the last asked of, or where the source cannot tell.
    virtual bool takeStoredChange() { return false; }
};

/// The elements of a vector, which must outlive it and may change at any time.
///
/// Elements copied from rows that other stations may save or delete meanwhile name where they came from (`Origin`):
/// then a key that reaches an element whose row has gone or changed there since it was copied goes nowhere but tells
/// it, and the element is copied again, or taken away with its row, before the grid draws it anew.
template <class Item>
class VectorRows : public RowSource {
public:
    /// Where the elements were copied from.
    struct Origin {
        /// What tells that the element's row has gone or changed there since it was copied; nothing while it stands,
        /// and for an element that was copied from no row.
        std::function<std::optional<std::string>(const Item&)> changed;
        /// Copies the element's row again as it stands now; false when it has gone, and the element goes with it.
        std::function<bool(Item&)> recopy;
    };

    /// Elements that belong to the screen alone: lines being typed, files found, choices offered.
    explicit VectorRows(std::vector<Item>& items) : items_{items} {}
    VectorRows(std::vector<Item>& items, Origin origin) : items_{items}, origin_{std::move(origin)} {}

    bool empty() const { return items_.empty(); }
    /// Stays on the last element when the vector shrinks. Both need a vector that is not empty.
    std::size_t index() const { return index_ < items_.size() ? index_ : items_.size() - 1; }
    Item& current() const { return items_.at(index()); }
    void select(std::size_t index) { index_ = index; }
    /// Adds an element at the end and stands on it.
    void append(Item item = {}) {
        items_.push_back(std::move(item));
        last();
    }
    void removeCurrent() {
        if (!empty()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index()));
    }

    /// A column's binding to a member of the current element: `rows.field(&Line::price)`.
    template <class T, class Owner>
    Binding<T> field(T Owner::*member) {
        return {[this, member] { return current().*member; },
                [this, member](const T& value) { current().*member = value; }};
    }

    bool first() override { return goTo(0); }
    bool last() override { return goTo(items_.size() - 1); }
    bool next() override { return !empty() && goTo(index() + 1); }
    bool previous() override { return !empty() && goTo(index() - 1); }
    std::optional<Bookmark> position() const override {
        return empty() ? std::nullopt : std::optional{static_cast<Bookmark>(index())};
    }
    void moveTo(std::optional<Bookmark> position) override { index_ = static_cast<std::size_t>(position.value_or(0)); }
    std::optional<double> fraction() const override {
        return items_.size() < 2 ? 0.0 : static_cast<double>(index()) / static_cast<double>(items_.size() - 1);
    }

    /// Elements told to have changed at their origin are copied again before the grid reads them; the current one,
    /// where its row went, gives its place to the next.
    bool settle() override {
        bool currentWent = false;
        // From the last, so that the places still to visit do not move.
        for (auto told = stale_.rbegin(); told != stale_.rend(); ++told) {
            const auto& [place, notice] = *told;
            if (place >= items_.size() || origin_.recopy(items_[place])) continue;
            if (place == index()) {
                currentWent = true;
                goneNotice_ = notice;
            }
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(place));
            if (place < index_) --index_;
        }
        stale_.clear();
        return currentWent;
    }
    std::optional<std::string> goneNotice() const override { return goneNotice_; }
    std::optional<std::string> changedSinceShown() const override {
        if (!origin_.changed || empty()) return std::nullopt;
        auto notice = origin_.changed(current());
        if (notice) stale_.insert_or_assign(index(), *notice);
        return notice;
    }
    /// A write from the current element was refused because its row went or changed at its origin, and that was told:
    /// what is typed on after it goes nowhere until the user aims again, and the element is copied again.
    void refuse(const std::string& notice) {
        refused_ = true;
        if (origin_.recopy && !empty()) stale_.insert_or_assign(index(), notice);
    }
    bool takeRefusal() override { return std::exchange(refused_, false); }
    std::optional<std::string> changedSinceEditing() const override {
        return origin_.changed && !empty() ? origin_.changed(current()) : std::nullopt;
    }

private:
    bool goTo(std::size_t index) {
        if (index >= items_.size()) return false;
        index_ = index;
        return true;
    }

    std::vector<Item>& items_;
    std::size_t index_ = 0;
    Origin origin_;
    /// The places of the elements told to have changed at their origin since they were last copied, and what told it.
    mutable std::map<std::size_t, std::string> stale_;
    /// What told that the current element's row went, when it went with it.
    std::optional<std::string> goneNotice_;
    bool refused_ = false;
};

}  // namespace orvak::forms
