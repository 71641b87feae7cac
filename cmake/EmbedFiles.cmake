# cmake -DFOLDER=... -DFILES=... -DOUTPUT=... -P EmbedFiles.cmake
# Writes the source of GetBuiltInFiles(): the bytes of FILES, each under its path below FOLDER.
set(entries "")
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH path ${FOLDER} ${file})
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${hex}")
    string(APPEND entries "        {\"${path}\", \"${bytes}\"sv},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"engine/assets/BuiltInFiles.h\"

const engine::BuiltInFiles& engine::GetBuiltInFiles()
{
    using namespace std::literals;
    static const BuiltInFiles files{
${entries}    };
    return files;
}
")
