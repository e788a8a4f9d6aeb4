#include "host/text/Fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "host/Host.h"
#include "host/text/TextServices.h"

namespace host::text {

namespace {

constexpr std::int32_t kDefaultCell = 16;
constexpr std::int32_t kMaxPixels = 512;  // larger requests are cut to this (bounds the glyph cache)
constexpr std::size_t  kMaxFaceName = 31;

FT_Library Library()
{
    return GetTextServices().library;
}

}  // namespace

// The parts of an opened face; OpenedFace, declared in TextServices.h, holds
// them, so they are not file-local.
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// A font file open for reading, as FreeType reads it: through a window of
// the file's bytes, since FreeType reads most of what it uses a few bytes
// at a time.
struct FontFile {
    static constexpr unsigned long kWindow = 32 * 1024;

    FT_StreamRec               stream{};
    std::vector<unsigned char> window;
    unsigned long              windowStart = 0;

    FontFile() { stream.descriptor.value = -1; }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile()
    {
        if (stream.descriptor.value >= 0)
            ::close(static_cast<int>(stream.descriptor.value));
    }

    // Reads bytes at a place of the file; answers the count read.
    unsigned long Read(unsigned long offset, unsigned char* buffer, unsigned long count) const
    {
        const int     fd = static_cast<int>(stream.descriptor.value);
        unsigned long done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }
};

namespace {

// Reads bytes of a font file at a place; a count of 0 is a seek.
unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    auto& file = *static_cast<FontFile*>(stream->pathname.pointer);
    if (count >= FontFile::kWindow)
        return file.Read(offset, buffer, count);
    if (offset < file.windowStart || offset - file.windowStart + count > file.window.size()) {
        file.window.resize(FontFile::kWindow);
        file.windowStart = offset;
        file.window.resize(file.Read(offset, file.window.data(), FontFile::kWindow));
    }
    const unsigned long at = offset - file.windowStart;
    const unsigned long have = std::min(count, file.window.size() - at);
    std::copy_n(file.window.data() + at, have, buffer);
    return have;
}

}  // namespace

// The file is read through its descriptor: FreeType copies the parts it
// uses, where a mapping of the whole file cost a mapping and an unmapping
// (with a flush of every processor's address cache) for every face.
struct OpenedFace {
    std::unique_ptr<FontFile> file;
    FacePtr                   face;  // closed before its file
};

namespace {

std::shared_ptr<OpenedFace> OpenFace(const std::string& path, int index)
{
    if (Library() == nullptr)
        return nullptr;
    auto opened = std::make_shared<OpenedFace>();
    opened->file = std::make_unique<FontFile>();
    FT_StreamRec& stream = opened->file->stream;
    stream.descriptor.value = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (stream.descriptor.value < 0 || ::fstat(static_cast<int>(stream.descriptor.value), &status) != 0 ||
        !S_ISREG(status.st_mode))
        return nullptr;
    stream.size = static_cast<unsigned long>(status.st_size);
    stream.read = &ReadAt;
    stream.pathname.pointer = opened->file.get();
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(Library(), &args, index, &face) != 0)
        return nullptr;
    opened->face.reset(face);
    return opened;
}

// The face of a file, opened on first use and then shared: a font file is
// read and parsed once however many fonts are made of it.
std::shared_ptr<OpenedFace> SharedFace(const std::string& path, int index)
{
    auto& faces = GetTextServices().faces;
    auto  key = std::make_pair(path, index);
    if (auto it = faces.find(key); it != faces.end())
        return it->second;
    auto shared = OpenFace(path, index);
    if (!shared)
        return nullptr;
    faces.emplace(std::move(key), shared);
    return shared;
}

// A slant of about 12 degrees, for italics a face does not have.
constexpr FT_Matrix kShear{0x10000, 0x0366A, 0, 0x10000};

std::map<std::string, AddedFile>& AddedFiles()
{
    return GetTextServices().addedFiles;
}

// A standard face name and the families that stand in for it, best first.
struct Alias {
    const char* name;
    const char* families[2];
};

constexpr Alias kAliases[] = {
    {"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
};

// Where a face name is found: a file, its face index, whether that face is
// already bold and italic, and the name the font then reports.
struct Choice {
    std::string path;
    int         index = 0;
    bool        bold = false;
    bool        italic = false;
    std::string name;
};

std::optional<Choice> ChooseAdded(const std::string& name, bool bold, bool italic)
{
    const std::string     wanted = LowerAscii(name);
    std::optional<Choice> best;
    int                   bestScore = -1;
    for (const auto& [path, file] : AddedFiles()) {
        for (const AddedFace& face : file.faces) {
            if (LowerAscii(face.family) != wanted)
                continue;
            const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
            if (score > bestScore) {
                bestScore = score;
                best = Choice{face.path, face.index, face.bold, face.italic, face.family};
            }
        }
    }
    return best;
}

std::optional<Choice> ChooseAlias(const Alias& alias, bool bold, bool italic)
{
    for (const char* family : alias.families)
        if (auto found = GetTextServices().finder.Find(family, bold, italic, false))
            return Choice{found->path, found->index, found->bold, found->italic, alias.name};
    return std::nullopt;
}

const Alias& AliasOf(const std::string& faceName)
{
    const std::string wanted = LowerAscii(faceName);
    for (const Alias& alias : kAliases)
        if (LowerAscii(alias.name) == wanted)
            return alias;
    // Any other name, and no name, gets the default face.
    return kAliases[0];
}

// Tells, once for each requested name, that no installed font stands in for
// it, naming the families that would.
void TellMissing(const std::string& faceName)
{
    if (!GetTextServices().toldMissing.insert(LowerAscii(faceName)).second)
        return;
    const Alias& alias = AliasOf(faceName);
    std::string  wanted = "\"" + faceName + "\"";
    if (LowerAscii(faceName) != LowerAscii(alias.name))
        wanted += std::string(" (shown as ") + alias.name + ")";
    LogProblem("no font found for the face " + wanted + ": install " + alias.families[0] + " or " +
               alias.families[1]);
}

std::optional<Choice> Choose(const std::string& faceName, bool bold, bool italic)
{
    if (!faceName.empty())
        if (auto added = ChooseAdded(faceName, bold, italic))
            return added;
    return ChooseAlias(AliasOf(faceName), bold, italic);
}

// The Unicode character of a byte of the Windows Western code page.
std::uint32_t Unicode(std::uint8_t ch)
{
    static constexpr std::uint16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return ch >= 0x80 && ch < 0xA0 ? kHigh[ch - 0x80] : ch;
}

std::int32_t Scaled(double units, double scale)
{
    return static_cast<std::int32_t>(std::lround(units * scale));
}

}  // namespace

TextServices& GetTextServices()
{
    static TextServices services = [] {
        RegisterServiceReset(&ResetTextServices);
        TextServices made;
        if (FT_Init_FreeType(&made.library) != 0)
            made.library = nullptr;
        return made;
    }();
    return services;
}

void ResetTextServices()
{
    TextServices& services = GetTextServices();
    services.addedFiles.clear();
    services.faces.clear();
    services.finder.Forget();
    services.toldMissing.clear();
}

void UseFontFolders(const std::vector<std::filesystem::path>& folders)
{
    GetTextServices().finder.UseFolders(folders);
}

// A font's shared face and its own size of it, made active before use.
struct Font::Face {
    std::shared_ptr<OpenedFace> shared;
    FT_Size                     size = nullptr;

    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face()
    {
        if (size != nullptr)
            FT_Done_Size(size);
    }
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const LogFont& request)
{
    LogFont wanted = request;
    if (wanted.faceName.size() > kMaxFaceName)
        wanted.faceName.resize(kMaxFaceName);
    const bool bold = wanted.weight >= 700;
    auto       choice = Choose(wanted.faceName, bold, wanted.italic);
    if (!choice) {
        TellMissing(wanted.faceName);
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->m_request = wanted;
    if (!font->Open(choice->path, choice->index, wanted.height, bold && !choice->bold, wanted.italic && !choice->italic))
        return nullptr;
    font->m_faceName = choice->name;
    font->m_metrics.weight = bold || choice->bold ? 700 : 400;
    font->m_metrics.italic = wanted.italic || choice->italic;
    font->m_metrics.charSet = wanted.charSet;
    return font;
}

std::unique_ptr<Font> Font::CreateStock(StockFont stock)
{
    // Bold sans and plain monospace, both at a 16-pixel cell.
    LogFont request;
    request.height = kDefaultCell;
    request.weight = stock == StockFont::System ? 700 : 400;
    request.faceName = stock == StockFont::System ? "Arial" : "Courier New";
    const char*           dejaVu = stock == StockFont::System ? "DejaVu Sans" : "DejaVu Sans Mono";
    const auto            found = GetTextServices().finder.Find(dejaVu, stock == StockFont::System, false, true);
    std::unique_ptr<Font> font(new Font());
    font->m_request = request;
    if (!found || !font->Open(found->path, found->index, request.height, false, false)) {
        font = Create(request);
        if (!font)
            return nullptr;
    }
    font->m_faceName = stock == StockFont::System ? "System" : "System Fixed";
    font->m_metrics.weight = request.weight;
    font->m_metrics.fixedPitch = stock == StockFont::SystemFixed;
    return font;
}

bool Font::Open(const std::string& path, int faceIndex, std::int32_t height, bool wantBold, bool wantItalic)
{
    auto held = std::make_unique<Face>();
    held->shared = SharedFace(path, faceIndex);
    if (!held->shared || held->shared->face->units_per_EM == 0)
        return false;
    FT_Face face = held->shared->face.get();
    if (FT_New_Size(face, &held->size) != 0 || FT_Activate_Size(held->size) != 0)
        return false;
    const double units = face->units_per_EM;
    double       winAscent = face->ascender;
    double       winDescent = -static_cast<double>(face->descender);
    double       avgWidth = face->max_advance_width / 2.0;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
        avgWidth = os2->xAvgCharWidth;
    }
    if (winAscent + winDescent <= 0)
        return false;
    // A negative height is the em, a positive one the cell.
    std::int64_t pixels = height < 0 ? -static_cast<std::int64_t>(height)
                          : height > 0
                              ? std::llround(height * units / (winAscent + winDescent))
                              : std::llround(kDefaultCell * units / (winAscent + winDescent));
    pixels = std::clamp<std::int64_t>(pixels, 1, kMaxPixels);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
        return false;
    const double scale = static_cast<double>(pixels) / units;
    m_metrics.ascent = Scaled(winAscent, scale);
    m_metrics.descent = Scaled(winDescent, scale);
    m_metrics.height = m_metrics.ascent + m_metrics.descent;
    m_metrics.internalLeading = std::max<std::int32_t>(0, m_metrics.height - static_cast<std::int32_t>(pixels));
    m_metrics.externalLeading = std::max<std::int32_t>(0, Scaled(face->height - (winAscent + winDescent), scale));
    m_metrics.aveCharWidth = std::max<std::int32_t>(1, Scaled(avgWidth, scale));
    m_metrics.maxCharWidth = std::max<std::int32_t>(1, Scaled(face->max_advance_width, scale));
    m_metrics.fixedPitch = FT_IS_FIXED_WIDTH(face);
    m_emboldens = wantBold;
    m_slants = wantItalic;
    m_face = std::move(held);
    return true;
}

const Glyph& Font::GlyphOf(std::uint8_t ch)
{
    std::optional<Glyph>& cached = m_glyphs[ch];
    if (cached)
        return *cached;
    Glyph glyph;
    // The face is shared: this font's size and slant are put on it first.
    FT_Face   face = m_face->shared->face.get();
    FT_Matrix shear = kShear;
    (void)FT_Activate_Size(m_face->size);
    FT_Set_Transform(face, m_slants ? &shear : nullptr, nullptr);
    const FT_UInt index = FT_Get_Char_Index(face, Unicode(ch));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0) {
        if (m_emboldens)
            FT_GlyphSlot_Embolden(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            glyph.left = face->glyph->bitmap_left;
            glyph.top = face->glyph->bitmap_top;
            glyph.width = static_cast<std::int32_t>(bitmap.width);
            glyph.height = static_cast<std::int32_t>(bitmap.rows);
            glyph.bits.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
            const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            for (std::int32_t y = 0; y < glyph.height; ++y) {
                const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
                for (std::int32_t x = 0; x < glyph.width; ++x) {
                    const bool on = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 : row[x] >= 128;
                    glyph.bits[static_cast<std::size_t>(y * glyph.width + x)] = on ? 1 : 0;
                }
            }
        }
        glyph.advance = static_cast<std::int32_t>((face->glyph->advance.x + 32) >> 6);
    }
    cached = std::move(glyph);
    return *cached;
}

std::int32_t Font::TextWidth(std::string_view text)
{
    std::int64_t width = 0;
    for (const char c : text)
        width += GlyphOf(static_cast<std::uint8_t>(c)).advance;
    return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

int AddFontResource(const std::string& path)
{
    auto& files = AddedFiles();
    if (auto it = files.find(path); it != files.end()) {
        ++it->second.count;
        return static_cast<int>(it->second.faces.size());
    }
    auto first = SharedFace(path, 0);
    if (!first || first->face->family_name == nullptr)
        return 0;
    AddedFile  file;
    const auto count = std::clamp<FT_Long>(first->face->num_faces, 1, 64);
    for (FT_Long i = 0; i < count; ++i) {
        auto    opened = i == 0 ? first : SharedFace(path, static_cast<int>(i));
        FT_Face face = opened ? opened->face.get() : nullptr;
        if (face == nullptr || face->family_name == nullptr)
            continue;
        file.faces.push_back({path, static_cast<int>(i), face->family_name, (face->style_flags & FT_STYLE_FLAG_BOLD) != 0,
                              (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0});
    }
    if (file.faces.empty())
        return 0;
    file.count = 1;
    const int added = static_cast<int>(file.faces.size());
    files.emplace(path, std::move(file));
    return added;
}

bool RemoveFontResource(const std::string& path)
{
    auto& files = AddedFiles();
    auto  it = files.find(path);
    if (it == files.end())
        return false;
    if (--it->second.count == 0) {
        files.erase(it);
        // Its faces are opened again should the file come back (changed);
        // fonts made of them keep theirs.
        std::erase_if(GetTextServices().faces, [&path](const auto& entry) { return entry.first.first == path; });
    }
    return true;
}

std::size_t AddedFontFiles()
{
    return AddedFiles().size();
}

}  // namespace host::text
