/*
 * Turns a family name and style into a font file and face index by listing fontconfig's faces.
 * Find takes its candidates from Faces, which filters and sorts them and keeps them in m_faces
 * under the lower-case name. The faces come from m_folders when that is set, otherwise from the
 * desktop's configuration, which is loaded at most once. Changing or dropping the folders clears
 * m_faces, so no remembered list outlives the source it was read from.
 */
#include "host/text/FontFinder.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include <fontconfig/fontconfig.h>

namespace host::text {

struct FontFinder::Config {
    explicit Config(FcConfig* made) : config(made) {}
    ~Config() { FcConfigDestroy(config); }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    FcConfig* config;
};

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 are where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

struct PatternCloser {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetCloser {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FontSetCloser {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

int IntOf(const FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

}  // namespace

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;
FontFinder::FontFinder(FontFinder&&) noexcept = default;
FontFinder& FontFinder::operator=(FontFinder&&) noexcept = default;

void FontFinder::UseFolders(const std::vector<std::filesystem::path>& folders)
{
    m_faces.clear();
    m_folders.reset();
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    m_folders = std::make_unique<Config>(config);
    for (const auto& folder : folders)
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str()));
}

// m_triedDesktop stays set, so a desktop configuration that failed to load is not tried again.
void FontFinder::Forget()
{
    m_faces.clear();
    m_folders.reset();
}

const std::vector<FontFinder::Listed>& FontFinder::Faces(const std::string& family)
{
    const std::string key = LowerAscii(family);
    if (auto it = m_faces.find(key); it != m_faces.end())
        return it->second;
    // The entry is made before the look-up, so each early return below leaves an empty list that
    // is remembered, and the family is not asked for again until m_faces is cleared.
    std::vector<Listed>& faces = m_faces[key];
    if (!m_folders && !m_triedDesktop) {
        m_triedDesktop = true;
        if (FcConfig* config = FcInitLoadConfigAndFonts())
            m_desktop = std::make_unique<Config>(config);
    }
    const Config* config = m_folders ? m_folders.get() : m_desktop.get();
    if (config == nullptr)
        return faces;

    // Every face of the family at the normal width; condensed and expanded
    // faces share the family name but are not the face asked for.
    std::unique_ptr<FcPattern, PatternCloser>     pattern(FcPatternCreate());
    // The listed patterns carry only the properties named here; one read in the loop below must be
    // in this set.
    std::unique_ptr<FcObjectSet, ObjectSetCloser> objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTVERSION, nullptr));
    if (!pattern || !objects)
        return faces;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    std::unique_ptr<FcFontSet, FontSetCloser> set(FcFontList(config->config, pattern.get(), objects.get()));
    if (!set)
        return faces;
    for (int i = 0; i < set->nfont; ++i) {
        const FcPattern* font = set->fonts[i];
        FcChar8*         file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
            continue;
        // Only the regular and the bold weights: light and black faces
        // are other designs of the family.
        const int  weight = IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        const int  slant = IntOf(font, FC_SLANT, FC_SLANT_ROMAN);
        // On fontconfig's scale, bold (200) lies within 180 to 205 and regular (80) within 75 to
        // 100; light (50) and black (210) lie in neither range and are dropped.
        const bool bold = weight >= FC_WEIGHT_DEMIBOLD && weight <= FC_WEIGHT_EXTRABOLD;
        if (!bold && (weight < FC_WEIGHT_BOOK || weight > FC_WEIGHT_MEDIUM))
            continue;
        Listed listed;
        listed.face.path = reinterpret_cast<const char*>(file);
        listed.face.index = IntOf(font, FC_INDEX, 0);
        listed.face.bold = bold;
        listed.face.italic = slant != FC_SLANT_ROMAN;
        listed.version = IntOf(font, FC_FONTVERSION, 0);
        faces.push_back(std::move(listed));
    }
    // The newest version of a face first, then by file, so that the choice
    // does not hang on the order fontconfig lists them in.
    std::sort(faces.begin(), faces.end(), [](const Listed& a, const Listed& b) {
        // Only the versions are swapped between the sides, so they sort downwards while path and
        // index sort upwards.
        return std::tie(b.version, a.face.path, a.face.index) < std::tie(a.version, b.face.path, b.face.index);
    });
    return faces;
}

// The first match wins, which the sort in Faces makes the newest. A family with only regular and
// bold faces, asked for bold italic, gives the regular face and not the bold one, or nullopt with
// exactOnly.
std::optional<FoundFace> FontFinder::Find(const std::string& family, bool bold, bool italic, bool exactOnly)
{
    const std::vector<Listed>& faces = Faces(family);
    // The wanted style first, then the regular face.
    for (const bool exact : {true, false}) {
        if (!exact && exactOnly)
            break;
        for (const Listed& listed : faces) {
            const bool wantBold = exact ? bold : false;
            const bool wantItalic = exact ? italic : false;
            if (listed.face.bold == wantBold && listed.face.italic == wantItalic)
                return listed.face;
        }
    }
    return std::nullopt;
}

}  // namespace host::text
