/*
 * Plays one WAV sound at a time through an SDL library that is loaded while the program runs. Both
 * public functions go through Player::Get, which finds the functions and starts the audio
 * subsystem once; a start that fails is tried again at the next call. Play decodes the whole file,
 * then replaces the open device with one in the file's format.
 */
#include "platform/gui/sound.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <limits>
#include <memory>

#include "platform/system/file.h"
#include "platform/system/scope_exit.h"

namespace gui {
namespace {

constexpr char kLibrary[] = "libSDL2-2.0.so.0";

// Expanded twice, to declare the member pointers and to look them up. The members hide SDL's own
// functions of the same names, so a call in Player needs its function listed here to avoid linking
// the library.
#define SDL_FUNCTIONS(X)    \
  X(SDL_SetHint)            \
  X(SDL_InitSubSystem)      \
  X(SDL_QuitSubSystem)      \
  X(SDL_GetNumAudioDevices) \
  X(SDL_RWFromConstMem)     \
  X(SDL_LoadWAV_RW)         \
  X(SDL_FreeWAV)            \
  X(SDL_OpenAudioDevice)    \
  X(SDL_CloseAudioDevice)   \
  X(SDL_QueueAudio)         \
  X(SDL_PauseAudioDevice)

// Most tests have no sounds, and linking the library would slow every program's start.
class Player {
 public:
  // Null when the library is missing or finds no sound system.
  static Player* Get() {
    static std::unique_ptr<Player> player;
    if (!player) {
      auto loaded = std::make_unique<Player>();
      if (loaded->Start()) player = std::move(loaded);
    }
    return player.get();
  }

  ~Player() {
    // After a failed Start the pointers may still be null, so none is called.
    if (!started_) return;
    Stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  int DeviceCount() const {
    const int count = SDL_GetNumAudioDevices(0);
    return count < 0 ? 1 : count;  // a sound system that lists none has a default one
  }

  bool Play(std::string_view wav) {
    if (wav.size() > size_t{std::numeric_limits<int>::max()}) return false;
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!source || !SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &samples, &length)) return false;
    const sys::ScopeExit freeSamples([&] { SDL_FreeWAV(samples); });

    // Only now that the file has been decoded, so a bad one leaves the current sound playing.
    Stop();
    device_ = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &format, nullptr, 0);
    // SDL copies queued samples, so they can be freed on return. A device opens paused and is
    // silent until the next call.
    if (device_ == 0 || SDL_QueueAudio(device_, samples, length) != 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

 private:
  bool Start() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
#define FIND(name) \
  if (!(name = reinterpret_cast<decltype(name)>(dlsym(library, #name)))) return false;
    SDL_FUNCTIONS(FIND)
#undef FIND
    // Else it would swallow the signals that end the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return started_;
  }

  void Stop() {
    if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
  }

#define DECLARE(name) decltype(&::name) name = nullptr;
  SDL_FUNCTIONS(DECLARE)
#undef DECLARE
  bool started_ = false;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

int SoundDeviceCount() {
  const Player* player = Player::Get();
  return player ? player->DeviceCount() : 0;
}

bool PlaySound(std::string_view file) {
  const sys::IoResult<std::string> wav = sys::ReadFile(file);
  Player* player = wav ? Player::Get() : nullptr;
  return player && player->Play(*wav);
}

}  // namespace gui
