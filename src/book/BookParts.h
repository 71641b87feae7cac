#pragma once

#include "support/Host.h"

namespace host {

/// One leaf of a book: `Front` shows right of the binding until the leaf is turned, and `Back` left of it after. Each
/// book holds its faces in the form that its scenes give them.
template<class Face>
struct BookPaper final : Object {
    Ref<Face> Front;
    Ref<Face> Back;
};

/// How a book's faces show and hide. Either way a face stays where it was laid out.
enum class FaceLook {
    CanvasGroup, ///< The alpha of its canvas group, which lets the pointer through while the face is hidden.
    SpriteAlpha, ///< The alpha of its sprite renderer, the rest of the colour kept.
};

template<FaceLook Look>
struct BookUtility {
    static void ShowPage(SceneObject& page);
    /// Also makes it the first sibling.
    static void HidePage(SceneObject& page);
};

// These and BookUtility's members are compiled for the two books below only.
template<class Face>
void Describe(Type<BookPaper<Face>>& type);
template<FaceLook Look>
void Describe(Type<BookUtility<Look>>& type);

namespace NewBook {
using Paper = BookPaper<SceneObject>;
using BookUtility = host::BookUtility<FaceLook::CanvasGroup>;
} // namespace NewBook

namespace CustomSprite {
/// Each face has a sprite renderer. A back is drawn mirrored.
using Paper = BookPaper<Transform>;
using BookUtility = host::BookUtility<FaceLook::SpriteAlpha>;
} // namespace CustomSprite

} // namespace host
