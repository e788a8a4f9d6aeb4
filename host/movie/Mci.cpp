/*
 * Runs the numbered media commands against a table of open devices kept with the movie services.
 * SendCommand deals with OPEN and CLOSE itself, since they add and remove table entries, and hands
 * other commands with the entry they name to Send, which leads on to Status, Transport or Picture.
 * An entry owns the Player of its element, so erasing the entry also ends the playing. A handler
 * that reads a record first checks its type, and answers come back as 0 or an error code.
 */
#include "host/movie/Mci.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <string_view>

#include "host/movie/MciPlayer.h"
#include "host/movie/Movie.h"
#include "host/movie/MovieServices.h"

namespace host::mci {
namespace {

// The largest number of devices and elements open at once.
constexpr std::size_t MAX_OPEN = 64;

using Kind = DeviceKind;
using Entry = Device;
using Table = DeviceTable;

// The table belongs to the movie services, not to this code, so replacing or resetting those
// services also changes which devices are open.
Table& TheTable()
{
    return GetMovieServices().devices;
}

// A type that is known but not present answers ERR_DEVICE_NOT_INSTALLED, while a name missing from
// the table answers ERR_INVALID_DEVICE_NAME. The kind of an absent type is never read, because
// Open returns before it gets there.
struct DeviceType {
    std::string_view name;
    bool             present;
    Kind             kind;
};

constexpr std::array<DeviceType, 4> DEVICE_TYPES{{
    {"waveaudio", true, Kind::Wave},
    {"avivideo", true, Kind::Video},
    {"sequencer", false, Kind::Wave},  // no synthesiser here
    {"cdaudio", false, Kind::Wave},    // no audio disc drive here
}};

// Setting bit 0x20 in both characters makes upper and lower case ASCII letters equal, so
// "WaveAudio" matches "waveaudio". The lengths are compared first, which also keeps std::equal
// from reading past the end of b.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

struct ErrorEntry {
    std::uint32_t    code;
    std::string_view text;
};

constexpr std::array<ErrorEntry, 11> ERROR_TEXTS{{
    {ERR_INVALID_DEVICE_ID, "The device id is not that of an open device."},
    {ERR_UNRECOGNIZED_COMMAND, "The device does not know this command."},
    {ERR_INVALID_DEVICE_NAME, "There is no device of this name."},
    {ERR_BAD_PARAMETERS, "The command's parameter record is missing or of the wrong kind."},
    {ERR_UNSUPPORTED_FUNCTION, "The device cannot do what the command asks."},
    {ERR_FILE_NOT_FOUND, "The file cannot be found."},
    {ERR_CANNOT_LOAD, "The file cannot be played by this device."},
    {ERR_DEVICE_NOT_INSTALLED, "This machine has no such device."},
    {ERR_NO_ELEMENT, "No file is open on the device."},
    {ERR_OUT_OF_RANGE, "The position is outside the file."},
    {ERR_TOO_MANY_DEVICES, "Too many devices are open."},
}};

// Loads the named file into the entry, replacing what it played before.
std::uint32_t LoadElement(Entry& entry, const std::string& name)
{
    std::uint32_t error = NO_ERROR;
    // The new player is made before the old one is let go, so a failed LOAD leaves the entry
    // playing what it had.
    auto          player = OpenPlayer(name, entry.kind == Kind::Video, error);
    if (!player) {
        return error;
    }
    entry.player = std::move(player);
    entry.paused = false;
    // WINDOW and PUT may have come before the element, or been meant for the one just replaced.
    // The new player knows neither, so the window and rectangle kept in the entry are passed on to
    // it.
    if (entry.window != 0) {
        entry.player->Show(entry.window, entry.destination);
    }
    return NO_ERROR;
}

// Opens either a device by type name (id is NO_DEVICE) or an element on an open device, which
// takes over only that device's kind. Both make an entry of their own with a new id, and no link
// between them is kept, so closing the device leaves its elements open.
std::uint32_t Open(DeviceId id, std::uint32_t flags, Params* params)
{
    auto* open = dynamic_cast<OpenParams*>(params);
    if (open == nullptr) {
        return ERR_BAD_PARAMETERS;
    }
    Table& table = TheTable();
    Kind   kind = Kind::Wave;
    if (id == NO_DEVICE) {
        if ((flags & F_OPEN_TYPE) == 0) {
            open->deviceId = NO_DEVICE;
            return ERR_INVALID_DEVICE_NAME;
        }
        const auto* type = std::find_if(DEVICE_TYPES.begin(), DEVICE_TYPES.end(),
                                        [&](const DeviceType& t) { return SameName(t.name, open->deviceType); });
        open->deviceId = NO_DEVICE;
        if (type == DEVICE_TYPES.end()) {
            return ERR_INVALID_DEVICE_NAME;
        }
        if (!type->present) {
            return ERR_DEVICE_NOT_INSTALLED;
        }
        kind = type->kind;
    } else {
        auto found = table.entries.find(id);
        open->deviceId = NO_DEVICE;
        if (found == table.entries.end()) {
            return ERR_INVALID_DEVICE_ID;
        }
        // Opening on an open device makes sense only with a file to open, so the element flag is
        // required here, whereas a device opened by type may start without one.
        if ((flags & F_OPEN_ELEMENT) == 0) {
            return ERR_BAD_PARAMETERS;
        }
        kind = found->second.kind;
    }
    // The limit is tested before the file is opened, so a full table costs no loading. Ids are not
    // reused; stopping at the largest value keeps nextId from wrapping round to 0, which is
    // NO_DEVICE.
    if (table.entries.size() >= MAX_OPEN || table.nextId == std::numeric_limits<DeviceId>::max()) {
        return ERR_TOO_MANY_DEVICES;
    }
    Entry entry;
    entry.kind = kind;
    if ((flags & F_OPEN_ELEMENT) != 0) {
        if (const std::uint32_t error = LoadElement(entry, open->elementName); error != NO_ERROR) {
            return error;
        }
    }
    // The id is taken only once loading has succeeded, so a failed open uses up neither an id nor
    // a place in the table.
    const DeviceId newId = table.nextId++;
    table.entries.emplace(newId, std::move(entry));
    open->deviceId = newId;
    return NO_ERROR;
}

// Null when the record is null or of another type. Derived records pass as their base, so a
// DgvPlayParams is accepted where PlayParams is asked for.
template <typename P>
P* As(Params* params)
{
    return dynamic_cast<P*>(params);
}

std::uint32_t Status(const Entry& entry, StatusParams& status)
{
    const Player* player = entry.player.get();
    switch (status.item) {
    case ITEM_READY:
        status.returnValue = 1;
        return NO_ERROR;
    case ITEM_MEDIA_PRESENT:
        status.returnValue = player != nullptr ? 1 : 0;
        return NO_ERROR;
    case ITEM_TIME_FORMAT:
        status.returnValue = FORMAT_MILLISECONDS;
        return NO_ERROR;
    case ITEM_MODE:
        // Playing is asked of the player, so a movie that has run to its end reports stopped
        // without any command having been sent. The paused flag is looked at only when nothing
        // plays.
        status.returnValue = player != nullptr && player->IsPlaying() ? MODE_PLAYING
                             : entry.paused                           ? MODE_PAUSED
                                                                      : MODE_STOPPED;
        return NO_ERROR;
    case ITEM_LENGTH:
    case ITEM_POSITION:
        // Length and position need an element, while the items above can be answered for a device
        // that has none.
        if (player == nullptr) {
            return ERR_NO_ELEMENT;
        }
        status.returnValue = status.item == ITEM_LENGTH ? player->LengthMs() : player->PositionMs();
        return NO_ERROR;
    default:
        return ERR_UNSUPPORTED_FUNCTION;
    }
}

// The commands that move through the element.
std::uint32_t Transport(Entry& entry, std::uint32_t command, std::uint32_t flags, Params* params)
{
    Player* player = entry.player.get();
    // This comes before any look at the record: without an element the answer is ERR_NO_ELEMENT
    // even when the record is wrong too.
    if (player == nullptr) {
        return ERR_NO_ELEMENT;
    }
    const std::uint32_t length = player->LengthMs();
    switch (command) {
    case PLAY: {
        auto* play = As<PlayParams>(params);
        if (play == nullptr && (flags & (F_FROM | F_TO)) != 0) {
            return ERR_BAD_PARAMETERS;
        }
        // Without F_FROM play starts where the element stands, and without F_TO it runs to the
        // end. A start after the end plays backwards: from 4000 to 1000 is accepted in a file of
        // 5000 ms, but 6000 is out of range.
        const std::uint32_t from = play != nullptr && (flags & F_FROM) != 0 ? play->from : player->PositionMs();
        const std::uint32_t to = play != nullptr && (flags & F_TO) != 0 ? play->to : length;
        if (from > length || to > length) {
            return ERR_OUT_OF_RANGE;
        }
        player->Play(from, to);
        entry.paused = false;
        return NO_ERROR;
    }
    case SEEK: {
        // With neither flag the target stays 0, which is also how a seek to the start is done.
        // F_SEEK_TO_END wins over F_TO, and then the record is not read.
        std::uint32_t to = 0;
        if ((flags & F_SEEK_TO_END) != 0) {
            to = length;
        } else if ((flags & F_TO) != 0) {
            auto* seek = As<SeekParams>(params);
            if (seek == nullptr) {
                return ERR_BAD_PARAMETERS;
            }
            to = seek->to;
        }
        if (to > length) {
            return ERR_OUT_OF_RANGE;
        }
        // Seek alone keeps the movie's rate, so without the stop it would play on from the new
        // position.
        player->Stop();
        player->Seek(to);
        entry.paused = false;
        return NO_ERROR;
    }
    case CUE: {
        if ((flags & F_TO) != 0) {
            auto* cue = As<CueParams>(params);
            if (cue == nullptr) {
                return ERR_BAD_PARAMETERS;
            }
            if (cue->to > length) {
                return ERR_OUT_OF_RANGE;
            }
            // Unlike SEEK, this neither stops the player nor clears paused, so a paused element
            // can still be resumed from the new place.
            player->Seek(cue->to);
        }
        return NO_ERROR;
    }
    case STEP: {
        std::uint32_t frames = 1;
        if ((flags & F_STEP_FRAMES) != 0) {
            auto* step = As<StepParams>(params);
            if (step == nullptr) {
                return ERR_BAD_PARAMETERS;
            }
            frames = step->frames;
        }
        player->Stop();
        entry.paused = false;
        // The count is widened to 64 bits before it is negated; negating the unsigned value would
        // give a huge forward step instead of, say, -3.
        return player->Step((flags & F_STEP_REVERSE) != 0 ? -static_cast<std::int64_t>(frames) : frames)
                   ? NO_ERROR
                   : ERR_UNSUPPORTED_FUNCTION;
    }
    case STOP:
        player->Stop();
        entry.paused = false;
        return NO_ERROR;
    case PAUSE:
        // An element that is stopped or has reached its end is left alone and still answers
        // NO_ERROR. So paused is set only when there is a play for RESUME to continue.
        if (player->IsPlaying()) {
            player->Pause();
            entry.paused = true;
        }
        return NO_ERROR;
    case RESUME:
        if (entry.paused) {
            player->Resume();
            entry.paused = false;
        }
        return NO_ERROR;
    default:
        return ERR_UNRECOGNIZED_COMMAND;
    }
}

std::uint32_t Picture(Entry& entry, std::uint32_t command, std::uint32_t flags, Params* params)
{
    if (entry.kind != Kind::Video) {
        return ERR_UNSUPPORTED_FUNCTION;
    }
    switch (command) {
    case PUT:
    case WHERE: {
        auto* rect = As<RectParams>(params);
        if (rect == nullptr) {
            return ERR_BAD_PARAMETERS;
        }
        // WHERE reports the rectangle last given by PUT, with or without F_RECT; only PUT needs
        // the flag before it takes the record's rectangle.
        if (command == WHERE) {
            rect->rect = entry.destination;
        } else if ((flags & F_RECT) != 0) {
            entry.destination = rect->rect;
            if (entry.player) {
                entry.player->Show(entry.window, entry.destination);
            }
        }
        return NO_ERROR;
    }
    case WINDOW: {
        if ((flags & F_WINDOW_HANDLE) != 0) {
            auto* window = As<WindowParams>(params);
            if (window == nullptr) {
                return ERR_BAD_PARAMETERS;
            }
            // The window is kept even when no element is loaded, for LoadElement to use later. A
            // window of 0 makes the player stop drawing.
            entry.window = window->window;
            if (entry.player) {
                entry.player->Show(entry.window, entry.destination);
            }
        }
        return NO_ERROR;
    }
    case REALIZE:
    case UPDATE:
    case FREEZE:
    case UNFREEZE:
        // The picture is drawn by the movie service; these change nothing here.
        return NO_ERROR;
    default:
        return ERR_UNRECOGNIZED_COMMAND;
    }
}

std::uint32_t Send(Entry& entry, std::uint32_t command, std::uint32_t flags, Params* params)
{
    switch (command) {
    case STATUS: {
        auto* status = As<StatusParams>(params);
        if (status == nullptr || (flags & F_STATUS_ITEM) == 0) {
            return ERR_BAD_PARAMETERS;
        }
        return Status(entry, *status);
    }
    case SET: {
        auto* set = As<SetParams>(params);
        if (set == nullptr) {
            return ERR_BAD_PARAMETERS;
        }
        if ((flags & F_SET_DOOR_OPEN) != 0) {
            return ERR_UNSUPPORTED_FUNCTION;
        }
        // Milliseconds is the one format the positions are kept in, so asking for it succeeds
        // without changing anything and another format is refused.
        if ((flags & F_SET_TIME_FORMAT) != 0 && set->timeFormat != FORMAT_MILLISECONDS) {
            return ERR_UNSUPPORTED_FUNCTION;
        }
        return NO_ERROR;
    }
    case LOAD: {
        auto* load = As<LoadParams>(params);
        if (load == nullptr) {
            return ERR_BAD_PARAMETERS;
        }
        return LoadElement(entry, load->fileName);
    }
    case SETAUDIO:
        return As<SetAudioParams>(params) != nullptr ? NO_ERROR : ERR_BAD_PARAMETERS;
    case PLAY:
    case SEEK:
    case CUE:
    case STEP:
    case STOP:
    case PAUSE:
    case RESUME:
        return Transport(entry, command, flags, params);
    default:
        // Commands not named above end here too. Picture tests the device's kind first, so an
        // unknown command gets ERR_UNSUPPORTED_FUNCTION from a wave device and
        // ERR_UNRECOGNIZED_COMMAND from a video one.
        return Picture(entry, command, flags, params);
    }
}

}  // namespace

std::uint32_t SendCommand(DeviceId id, std::uint32_t command, std::uint32_t flags, Params* params)
{
    // OPEN must come before the lookup, because its id may be NO_DEVICE, which names no entry.
    if (command == OPEN) {
        return Open(id, flags, params);
    }
    Table& table = TheTable();
    auto   found = table.entries.find(id);
    if (found == table.entries.end()) {
        return ERR_INVALID_DEVICE_ID;
    }
    if (command == CLOSE) {
        table.entries.erase(found);
        return NO_ERROR;
    }
    return Send(found->second, command, flags, params);
}

bool ErrorText(std::uint32_t error, char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0) {
        return false;
    }
    buffer[0] = '\0';
    const auto* found =
        std::find_if(ERROR_TEXTS.begin(), ERROR_TEXTS.end(), [&](const ErrorEntry& e) { return e.code == error; });
    if (found == ERROR_TEXTS.end()) {
        return false;
    }
    // One character is kept back for the terminator: with a size of 8, the text for ERR_NO_ELEMENT
    // is cut to the 7 characters "No file".
    const std::size_t count = std::min(found->text.size(), size - 1);
    std::memcpy(buffer, found->text.data(), count);
    buffer[count] = '\0';
    return true;
}

std::size_t OpenCount() { return TheTable().entries.size(); }

// Destroying the entries disposes of their movies. The next id is left as it is, so an id from
// before does not come to name a device opened afterwards.
void CloseAll() { TheTable().entries.clear(); }

}  // namespace host::mci
