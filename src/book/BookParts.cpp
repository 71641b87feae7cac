/*
 * Shows and hides the faces of a book's papers by their alpha, through a canvas group for UI books
 * and through the sprite renderer for sprite books. BookUtility fixes the way at compile time and
 * leaves the work to SetShown. The Describe templates register the same members for both kinds of
 * book.
 */
#include "book/BookParts.h"

#include "book/CurlBook.h"
#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace host {
namespace {

void SetShown(SceneObject& face, FaceLook look, bool shown)
{
    if (look == FaceLook::SpriteAlpha) {
        face.GetComponent<SpriteRenderer>()->color.a = shown ? 1 : 0;
        return;
    }
    // Added on first use, so a UI face needs no canvas group beforehand, whereas a sprite face
    // must already have its renderer.
    CanvasGroup& group = face.GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(shown ? 1 : 0);
    group.blocksRaycasts = shown;
}

} // namespace

template<FaceLook Look>
void BookUtility<Look>::ShowPage(SceneObject& page)
{
    SetShown(page, Look, true);
}

template<FaceLook Look>
void BookUtility<Look>::HidePage(SceneObject& page)
{
    SetShown(page, Look, false);
    page.GetTransform().SetAsFirstSibling();
}

template<class Face>
void Describe(Type<BookPaper<Face>>& type)
{
    type.Summary(std::is_same_v<Face, SceneObject> ? "One paper of a UI book: a front and a back."
                                                   : "One paper of a sprite book: a front and a back.");
    type.template Constructor<>();
    type.Field("Front", &BookPaper<Face>::Front);
    type.Field("Back", &BookPaper<Face>::Back);
}

template<FaceLook Look>
void Describe(Type<BookUtility<Look>>& type)
{
    type.Summary(Look == FaceLook::CanvasGroup ? "Shows and hides the faces of a UI book."
                                               : "Shows and hides the faces of a sprite book.");
    type.StaticMethod("ShowPage", &BookUtility<Look>::ShowPage);
    type.StaticMethod("HidePage", &BookUtility<Look>::HidePage);
    type.StaticMethod("CopyTransform", &CopyTransform);
}

// The template bodies are in this source file, so other files can link only to the kinds
// instantiated here; a new look or face type needs its own lines.
template struct BookUtility<FaceLook::CanvasGroup>;
template struct BookUtility<FaceLook::SpriteAlpha>;
template void Describe(Type<NewBook::Paper>&);
template void Describe(Type<CustomSprite::Paper>&);
template void Describe(Type<NewBook::BookUtility>&);
template void Describe(Type<CustomSprite::BookUtility>&);

} // namespace host
