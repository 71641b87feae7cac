#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/Map.h"
#include "support/Host.h"

namespace engine {
class Sprite;
}

namespace host::NewBook {

/// A Chapter book keeps a progress file for each chapter, the others one for the whole book.
enum class BookType { Chapter, Quest, Collection };

/// On each page template: the picture panels that unlock one by one.
class PageConfig final : public Component {
public:
    struct PartConfig final : Object {
        /// For the scripts alone.
        struct PopUpInfo final : Object {
            std::string title;
            std::string description;
            Ref<Sprite> icon;
        };

        bool useShowEffect = true;
        Ref<SceneObject> go;
        int puzzleCaseId = 0;
        Ref<PopUpInfo> popUpInfo = New<PopUpInfo>();
    };

    // Both count -1 among the case ids, so the smallest is -1 on any ordinary page. Back-filling relies on that.
    int GetMaxPuzzleCaseId() const;
    int GetMinPuzzleCaseId() const;

    /// The first whose object has that name, or -1.
    int FindPart(std::string_view name) const;
    bool HasPart(int index) const { return index >= 0 && index < parts.Count() && parts[index]; }

    void OnValidate() override;

    std::string pageName;
    bool autoShowPageBg = true;
    List<Ref<PartConfig>> parts;

private:
    friend void Describe(Type<PageConfig>&);
};

class BookConfig final : public Asset {
public:
    /// In stored order, up to the first that is `end` or more.
    std::vector<int> GetChapters(std::optional<int> end = std::nullopt) const;
    /// 0 for a chapter that it lacks.
    int GetPageCount(int chapter) const;
    /// Empty when there is no such page, or its slot is empty.
    Ref<PageConfig> FindPage(int chapter, int index) const;

    std::string bookName;
    BookType bookType = BookType::Chapter;
    Map<int, List<Ref<SceneObject>>> pageGoDic;

private:
    friend void Describe(Type<BookConfig>&);
};

} // namespace host::NewBook
