/*
 * Writes a folder of the page's file system to the browser's storage without blocking.
 * keepChanges() compares a hash of the folder with the last one and starts FS.syncfs; its callback
 * returns through the exported C function to written(), which calls keepChanges() again. m_writing
 * spans that whole round trip and keeps writes from overlapping.
 */
#include "KeptFolder.h"

#include <emscripten.h>

#include "shell/SaveState.h"

namespace {

const char* const kStore = "the browser's storage";

} // namespace

extern "C" {

// The browser's answer to a write of a kept folder.
EMSCRIPTEN_KEEPALIVE void stonewatchKeptFolderWritten(KeptFolder* folder, const char* problem)
{
    folder->written(problem);
}
}

KeptFolder::KeptFolder(std::filesystem::path folder) : m_folder(std::move(folder))
{
    m_unreadable = EM_ASM_INT({ return Module.keptFolderUnreadable ? 1 : 0; });
    if (m_unreadable) SaveState::reportFailure(kStore, "the kept progress could not be read");
}

void KeptFolder::keepChanges()
{
    if (m_writing || m_unreadable) return;
    const int now = stamp();
    // m_kept is empty at first, so the first call writes whatever the folder holds.
    if (now == m_kept) return;
    // Taken before the write starts, so a file changed during it gives a different stamp and
    // written() starts another write.
    m_kept = now;
    m_writing = true;
    EM_ASM(
        {
            const folder = $0;
            Module.keptFolderWriting = true;
            FS.syncfs(false, function(error) {
                const problem = error ? String(error.message || error.errno || error) : "";
                Module.keptFolderWriting = false;
                Module.ccall("stonewatchKeptFolderWritten", null, [ "number", "string" ], [ folder, problem ]);
            });
        },
        this);
}

void KeptFolder::written(const std::string& problem)
{
    m_writing = false;
    if (!problem.empty()) {
        // There is no retry from here: m_kept already holds this stamp, so the next write waits
        // for another change.
        SaveState::reportFailure(kStore, problem);
        return;
    }
    SaveState::reportSuccess(kStore);
    // What changed during the write, also after the last frame.
    keepChanges();
}

// Looks only at the folder's direct entries; a change deeper down shows only if it alters a
// subfolder's own size or time.
int KeptFolder::stamp() const
{
    return EM_ASM_INT(
        {
            const folder = UTF8ToString($0);
            const stamp = FS.readdir(folder)
                              .filter(name => name != "." && name != "..")
                              .map(name => {
                                  const status = FS.stat(folder + "/" + name);
                                  return name + ":" + status.size + ":" + status.mtime.getTime();
                              })
                              .join("/");
            let hash = 2166136261; // FNV-1a
            for (let i = 0; i < stamp.length; ++i) hash = Math.imul(hash ^ stamp.charCodeAt(i), 16777619);
            return hash;
        },
        m_folder.c_str());
}
