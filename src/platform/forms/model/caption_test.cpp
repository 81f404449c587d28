/*
 * Checks that a key hint shows its key in the cap and drops it from the text, through several
 * spellings of the key's name.
 */
#include "platform/forms/model/caption.h"

#include <gtest/gtest.h>

namespace orvak::forms::detail {
namespace {

TEST(KeyHint, NamesItsKeyOnceHoweverTheCaptionSpellsIt) {
    struct Case {
        Key key;
        std::string caption;
        std::string text;
    };
    // The last three captions must stay whole: one names no key, one names another key, and "F-10"
    // merely begins like F1.
    const std::vector<Case> cases{
        {Key::f2, "<F2> Consulta", "Consulta"},
        {Key::f3, "F3 - Busca", "Busca"},
        {Key::f2, "F-2 Visualizar", "Visualizar"},
        {Key::f7, "F-7 Mostrar intens da nota", "Mostrar intens da nota"},
        {Key::f5, "[F5]=Gravar", "Gravar"},
        {Key::f8, "Excluir nota", "Excluir nota"},
        {Key::f2, "F-3 Outra tecla", "F-3 Outra tecla"},
        {Key::f1, "F-10 Ajuda", "F-10 Ajuda"},
    };
    for (const Case& example : cases) {
        const KeyHint hint{example.key, example.caption};
        EXPECT_EQ(hint.cap, nameOf(example.key)) << example.caption;
        EXPECT_EQ(hint.text, example.text) << example.caption;
    }
}

}  // namespace
}  // namespace orvak::forms::detail
