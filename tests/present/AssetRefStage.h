#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/media/QtTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

// The asset-reference tests' stage.
namespace areftest {

namespace fs = std::filesystem;

inline std::string Str(const StrCLASS& sc)
{
    const CHAR* psz = static_cast<const CHAR*>(sc);
    return psz != nullptr ? psz : "";
}

// A game world, a game folder on drive G (the current folder) holding
// copies of the movie fixtures, and an engine context with the asset
// volume over it and preferences.
class AssetRefTest : public ::testing::Test {
protected:
    AssetRefTest()
    {
        fs::create_directories(m_folder / "Disc");
        host::GetDrives().MapDrive('G', m_folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        SLAssetRefCLASS::SetAssetDirectories("", "Disc\\", "");
    }
    ~AssetRefTest() override
    {
        m_context.context.States().Release();
        SLAssetRefCLASS::SetAssetDirectories("", "", "");
        SLAssetRefCLASS::SetTransportServers("", "", "");
    }

    // Copies a fixture into the game folder under the name.
    void Place(const char* pszFixture, const std::string& name)
    {
        fs::copy_file(testsupport::MovieFixture(pszFixture), m_folder / name, fs::copy_options::overwrite_existing);
    }
    // Writes the bytes as a file of the game folder.
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A picture-flic file of the game folder with the pictures, each
    // 10 * (i + 1) wide and 8 high.
    void WriteFlic(const std::string& name, ULONG ulPictures)
    {
        PicFlicFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS(("G:\\" + name).c_str()), FileCLASS::Mode_Create));
        ASSERT_TRUE(file.WriteHeader(ulPictures));
        for (ULONG i = 0; i < ulPictures; ++i) {
            PictCLASS pict;
            ASSERT_TRUE(pict.Create(RectCLASS(0, 0, static_cast<LONG>(10 * (i + 1)), 8), BppCLASS(32)));
            ASSERT_TRUE(file.AddPicture(pict, MilliSecCLASS(100)));
        }
        file.Close();
    }
    // A file asset in the world.
    tPersistentRef<SLAssetRefCLASS> Asset(const char* pszFile)
    {
        const QuorID id = m_world.AddAssetRef("asset", pszFile);
        return m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
    }
    // A reference to the asset over the test's context, or the one given.
    std::unique_ptr<EngineAssetRefCLASS> Ref(SLAssetRefCLASS* pAsset) { return Ref(pAsset, m_context); }
    std::unique_ptr<EngineAssetRefCLASS> Ref(SLAssetRefCLASS* pAsset, EngineContextCLASS& context)
    {
        return std::make_unique<EngineAssetRefCLASS>(context, pAsset, &m_image.Image());
    }
    static void Start(EngineAssetRefCLASS& aref)
    {
        MessageType12CLASS msg(&aref);
        MessageListCLASS   list;
        aref.Start(msg, list);
    }
    static void Stop(EngineAssetRefCLASS& aref)
    {
        MessageType13CLASS msg(&aref);
        MessageListCLASS   list;
        aref.Stop(msg, list);
    }
    // The loaded movie's length in whole seconds (-1 without one).
    static LONG Seconds(EngineAssetRefCLASS& aref)
    {
        MediaCLASS* pMedia = aref.GetMedia();
        if (pMedia == nullptr || pMedia->GetTimeScale() == 0)
            return -1;
        return static_cast<LONG>(pMedia->GetDuration().GetValue() / pMedia->GetTimeScale());
    }
    ULONG UseCount(const std::string& name) const
    {
        for (const MediaCacheEntry& entry : EngineAssetRefCLASS::GetMovieCache(m_context.context).Entries()) {
            const std::string path = Str(entry.m_fsFile.GetFullPath());
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
                return entry.m_ulUseCount;
        }
        return 99;
    }

    gdtest::GameWorld             m_world;
    fs::path                      m_folder = m_world.env.path("game");
    AssetVolumeCLASS              m_volume;
    EnginePrefCLASS               m_prefs;
    EngineTestContext             m_context;
    tContextUse<AssetVolumeCLASS> m_useVolume{m_context.context.Use(&m_volume)};
    tContextUse<EnginePrefCLASS>  m_usePrefs{m_context.context.Use(&m_prefs)};
    qttest::WorldImage            m_image;
};

}  // namespace areftest
