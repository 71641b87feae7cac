/*
 * Registers the book types, with their enums, under the full names by which scripts know them.
 * Enums list their values here, while the classes and structs are added by type and name alone.
 * Two families, NewBook and CustomSprite, each have a Paper, a BookUtility and a FlipMode, and
 * only the middle part of the name keeps them apart.
 */
#include "book/Types.h"

#include "book/BookProSprite.h"
#include "book/NewBookPro.h"
#include "book/SwitchImageButton.h"
#include "engine/reflect/Type.h"

namespace host {
namespace {

/// Scripts know the same two values under each book's name, and a type has only one name.
enum class SpriteFlipMode { RightToLeft, LeftToRight };

// Works for an enum that has both RightToLeft and LeftToRight, so the two flip modes cannot drift
// apart in their value names.
template<class Mode>
void AddFlipMode(Registry& registry, std::string_view name)
{
    registry.AddEnum<Mode>(name, {{"RightToLeft", Mode::RightToLeft}, {"LeftToRight", Mode::LeftToRight}},
                           "Which way a book's pages turn.");
}

} // namespace

void RegisterBookTypes(Registry& registry)
{
    using NewBook::BookType;
    AddFlipMode<FlipMode>(registry, "Host.NewBook.FlipMode");
    // Needs its own enum, since FlipMode already took its one name above.
    AddFlipMode<SpriteFlipMode>(registry, "Host.CustomSprite.FlipMode");
    registry.Add<CurlBook>("Host.CurlBook");

    registry.AddEnum<BookType>(
        "Host.NewBook.BookType",
        {{"Chapter", BookType::Chapter}, {"Quest", BookType::Quest}, {"Collection", BookType::Collection}},
        "What a book holds: a chapter, a quest or a collection.");
    registry.Add<NewBook::PageConfig>("Host.NewBook.PageConfig");
    registry.Add<NewBook::BookConfig>("Host.NewBook.BookConfig");
    registry.Add<NewBook::Paper>("Host.NewBook.Paper");
    registry.Add<NewBook::BookUtility>("Host.NewBook.BookUtility");
    registry.Add<NewBook::NewBookPro>("Host.NewBook.NewBookPro");
    registry.Add<SwitchImageButton>("Host.SwitchImageButton");

    registry.Add<CustomSprite::Paper>("Host.CustomSprite.Paper");
    registry.Add<CustomSprite::BookUtility>("Host.CustomSprite.BookUtility");
    registry.Add<CustomSprite::BookProSprite>("Host.CustomSprite.BookProSprite");
}

} // namespace host
