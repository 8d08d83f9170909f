#include "KeptFolder.h"

#include <system_error>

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

void KeptFolder::keepChanges()
{
    if (m_writing) return;
    Stamps now = stamps();
    if (now == m_kept) return;
    m_kept = std::move(now);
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
        SaveState::reportFailure(kStore, problem);
        return;
    }
    SaveState::reportSuccess(kStore);
    // What changed during the write, also after the last frame.
    keepChanges();
}

KeptFolder::Stamps KeptFolder::stamps() const
{
    Stamps stamps;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        std::error_code stampError;
        const auto stamp = entry.last_write_time(stampError);
        if (!stampError) stamps[entry.path().filename().string()] = stamp;
    }
    return stamps;
}
