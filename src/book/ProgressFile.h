#pragma once

#include "book/BookConfig.h"

namespace host::NewBook {

/// The record of one unlocked page.
struct PageRecord final : Object {
    explicit PageRecord(int chapterId = 0, int index = 0) : chapterId(chapterId), index(index) {}

    std::string ToString() const override;

    int chapterId;
    int index;
    /// In the order of unlocking.
    List<int> unlockParts;
};

using PageRecords = List<Ref<PageRecord>>;
using ChapterRecords = Map<int, PageRecords>;

/// Records that do not read well, and pages and parts that `book` lacks, are left out with an error for each that says
/// where in the file it is. A file that cannot be read at all gives nothing, with one error. In both cases a copy is
/// kept aside, since the next save replaces the file.
std::optional<ChapterRecords> ReadProgressFile(const std::string& path, const BookConfig& book);

/// Makes the folder. A failure is logged.
void WriteProgressFile(const std::string& path, const ChapterRecords& chapters);

} // namespace host::NewBook
