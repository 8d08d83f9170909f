#pragma once

#include <future>

namespace engine {

/// How work handed to a worker starts (`std::async(kWorkerLaunch, ...)`). A build without
/// threads (the browser's) runs it when its result is first asked for: a thread it cannot
/// start would wait for ever.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr std::launch kWorkerLaunch = std::launch::deferred;
#else
inline constexpr std::launch kWorkerLaunch = std::launch::async;
#endif

} // namespace engine
