#pragma once

#include <string>

class EngineContextCLASS;
class FileSpecCLASS;

// The one line that tells the player a media file of an asset (a movie, a
// picture, a picture-flic file; the start movies among them) is missing or
// cannot be read: "skyloom: the <what> '<file>' <why>; the game goes on
// without it". Main thread only.
namespace EngineMediaNotices {

// The file as the player finds it: its host path, else its drive path.
std::string HostPathOf(const FileSpecCLASS& fs);
// "the <what> '<host path>' <why>".
std::string Reason(const char* pszWhat, const FileSpecCLASS& fs, const std::string& why);
// Tells the reason once a run for each file of the context, on standard
// error; the game goes on without the media.
void TellUnreadable(const EngineContextCLASS& context, const std::string& file, const std::string& reason);

}  // namespace EngineMediaNotices
