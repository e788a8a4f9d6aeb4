/*
 * Drives EngineGraphicsCLASS on a headless window and checks the outcome from three sides: which
 * layers sit on the draw surface, at what z order, and which pixels reach the window. Most tests
 * build a GraphicsStage, call Create, change the picture through a Show call or by inserting
 * straight into a layer, then run DoFrame and compare. Small local classes supply the pictures,
 * icons and elements; layers and the controller are handed raw pointers to them, so the tests take
 * them out again before they are freed. The later groups run the graphics inside a started
 * application, to check element stepping, set-up failure and the icon row layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/platform/CursorCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/ForwardingFactory.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/IconStandIns.h"
#include "tests/present/InterfaceStandIns.h"

namespace {

using Gfx = EngineGraphicsCLASS;

// A coloured block of the given size, as the media a tool, a photo or a
// cursor shows.
std::unique_ptr<BitImageCLASS> Block(const RgbColorCLASS& rgb, LONG lWidth, LONG lHeight)
{
    // The caller owns the block, while a layer is given just the raw pointer. A test that inserts
    // one must therefore empty the layer before the block goes out of scope.
    auto p = std::make_unique<BitImageCLASS>();
    // EXPECT is used here because the ASSERT macros need a function that returns void. A failed
    // load is recorded and the image is still returned.
    EXPECT_TRUE(p->LoadColor(rgb, RectCLASS(0, 0, lWidth, lHeight)));
    return p;
}

// A tool in hand that shows one block in the tool-view layer.
class StandInTool final : public EngineToolViewCLASS {
public:
    Boolean IsShown() const override { return m_bShown; }
    void    SetShown(Boolean bShown) override { m_bShown = bShown; }
    // The layer is given a pointer to a picture the tool keeps, so the tool must outlive its time
    // in the layer. The 40 x 30 block at (200, 150) covers (200, 150)-(240, 180).
    void    AddPicture(ImageLayerCLASS& layer) override { layer.Insert(m_pimg.get(), PointCLASS(200, 150)); }
    // Takes out the same pointer that AddPicture put in. The result is dropped, so removing a
    // picture that is not there goes unreported.
    void    RemovePicture(ImageLayerCLASS& layer) override { (void)layer.Delete(m_pimg.get()); }

private:
    std::unique_ptr<BitImageCLASS> m_pimg = Block(RgbColorCLASS(0, 200, 0), 40, 30);
    Boolean                        m_bShown = FALSE;
};

// Unlike the tool above, which inserts its own picture, a photo just answers questions: it hands
// over its image, its position and its z order, and leaves the insertion to the graphics.
class StandInPhoto final : public EnginePhotoViewCLASS {
public:
    // Static, so that the table of show cases can name the expected z order without an object.
    // GetPhotoZ returns the same constant, which keeps the two from drifting apart.
    static constexpr ULONG ulZ = 0x80500;
    Boolean                IsShown() const override { return m_bShown; }
    void                   SetShown(Boolean bShown) override { m_bShown = bShown; }
    MediaCLASS*            GetPhotoImage() override { return m_pimg.get(); }
    PointCLASS             GetPhotoPos() const override { return {100, 100}; }
    ULONG                  GetPhotoZ() const override { return ulZ; }

private:
    std::unique_ptr<BitImageCLASS> m_pimg = Block(RgbColorCLASS(200, 200, 0), 60, 40);
    Boolean                        m_bShown = FALSE;
};

// One icon of each placement, each a 20 x 20 colour-keyed block.
struct IconSet {
    // The icons are built on the graphics object, so it must exist before the set does. The two
    // evidence icons differ in the last argument alone: with the 1, the icon is expected in the
    // inventory layer instead of the evidence layer.
    explicit IconSet(Gfx& gfx)
        : idea(gfx, Kind_IdeaIcon, rgb, 20, 20),
          action(gfx, Kind_ActionIcon, rgb, 20, 20),
          emotion(gfx, Kind_EmotionIcon, rgb, 20, 20),
          hint(gfx, Kind_GSIcon, rgb, 20, 20),
          evidence(gfx, Kind_EvidenceIcon, rgb, 20, 20),
          inKit(gfx, Kind_EvidenceIcon, rgb, 20, 20, 1),
          item(gfx, Kind_InterfaceInv, rgb, 20, 20)
    {
    }
    // A static member is not part of the member initialisation order, so the constructor can pass
    // it to the icons although it is declared after the constructor.
    static inline const RgbColorCLASS rgb{0, 160, 0};
    icontest::StandInIcon             idea;
    icontest::StandInIcon             action;
    icontest::StandInIcon             emotion;
    icontest::StandInIcon             hint;
    icontest::StandInIcon             evidence;
    icontest::StandInIcon             inKit;  // inside the evidence kit
    icontest::StandInIcon             item;
};

// A headless 640 x 480 main window and the graphics of the game on it.
class GraphicsStage : public GameWindowStage {
public:
    // One pass, then what the window shows.
    host::Frame Frame()
    {
        // The pass has to come first: Window() reads back what has already been drawn, so a change
        // made to a layer since the last pass would otherwise be missing from the frame.
        gfx->DoFrame();
        return Window();
    }
    // Every layer the graphics owns, by name.
    std::vector<std::pair<const char*, LayerCLASS*>> Layers()
    {
        // The order of this table is the order of the names Inserted() returns, so expected lists
        // such as letterbox, cursor follow it and not the z order. Add a new layer here, or a test
        // comparing Inserted() will not notice when it is left behind on the surface.
        return {{"play asset", &gfx->PlayAssets().Layer()}, {"letterbox", &gfx->LetterBox().Layer()}, {"dialog box", &gfx->DialogBoxLayer()}, {"idea icons", &gfx->IdeaIconsLayer()}, {"action icons", &gfx->ActionIconsLayer()}, {"inventory", &gfx->InventoryLayer()}, {"emotion icons", &gfx->EmotionIconsLayer()}, {"evidence icons", &gfx->EvidenceIconsLayer()}, {"cursor", &gfx->CursorLayer()}, {"tool view", &gfx->ToolViewLayer()}, {"scroll text", &gfx->ScrollTextLayer()}, {"photo", &gfx->PhotoLayer()}, {"hint icons", &gfx->GSIconsLayer()}, {"system box", &gfx->SysBoxLayer()}, {"system buttons", &gfx->SysButtonsLayer()}, {"timed text", &gfx->TimedTextLayer()}, {"interface", &gfx->InterfaceLayer()}, {"caption", &gfx->CaptionLayer()}, {"pause", &gfx->PauseLayer()}, {"rect tracker", &gfx->RectTrackerLayer()}, {"history patch", &gfx->HistoryPatchLayer()}};
    }
    // The names of the layers on the draw surface.
    std::vector<std::string> Inserted()
    {
        std::vector<std::string> names;
        for (const auto& [pszName, pLayer] : Layers()) {
            if (gfx->GetDrawSurface().IsLayerInserted(pLayer))
                names.emplace_back(pszName);
        }
        return names;
    }
    ULONG ZOf(LayerCLASS* pLayer) { return gfx->GetDrawSurface().GetLayerZOrder(pLayer).GetValue(); }
};

TEST(EngineGraphics, CreateLeavesOnlyTheCursorAndTheLetterBox)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    EXPECT_EQ(stage.Inserted(), (std::vector<std::string>{"letterbox", "cursor"}));
    EXPECT_EQ(stage.ZOf(&stage.gfx->CursorLayer()), Gfx::ulCURSOR_Z);
    EXPECT_EQ(stage.ZOf(&stage.gfx->LetterBox().Layer()), Gfx::ulVIEW_Z);
    EXPECT_TRUE(stage.gfx->LetterBox().GetBitImageVP().GetBitSurface().IsCreated());
    EXPECT_EQ(stage.gfx->LetterBox().GetMode(), 1u);
    // A set-up that succeeds asks for no message box. The failure test further down counts on the
    // same list holding exactly one request.
    EXPECT_TRUE(stage.host.scoped.Dialogs().Requests().empty());
    // An engine cursor image in the cursor layer; everything else is black.
    auto pimgCursor = Block(RgbColorCLASS(255, 255, 255), 16, 16);
    // A 16 x 16 block at (312, 232) has its middle at (320, 240), the centre of the 640 x 480
    // window.
    stage.gfx->CursorLayer().Insert(pimgCursor.get(), PointCLASS(312, 232));
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Frame(), "create-640x480"));
    // Locals are destroyed in reverse order, so the block goes before the stage. Emptying the
    // layer now keeps it from holding a pointer to a freed image while the stage is torn down.
    stage.gfx->CursorLayer().DeleteAll();
}

TEST(EngineGraphics, TheLetterBoxShowsItsPictureInTheViewArea)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    // A picture drawn into the letterbox fills (20, 90)-(620, 330); the
    // caption band below it stays out while captions are off.
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(0, 0, 160), bvp.GetFullRect()));
    // The yellow strip goes over the blue fill and marks the top edge. Being 600 wide and 20 high,
    // it should appear at (20, 90)-(620, 110) in the window, so a shifted or flipped picture would
    // not match the golden frame.
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(220, 220, 0), RectCLASS(0, 0, 600, 20)));
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Frame(), "letterbox-area"));
}

TEST(EngineGraphics, EachKindFindsTheLayerThatShowsIt)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    Gfx&                                                 gfx = *stage.gfx;
    // Several kinds share a layer: views and play assets both go to the letterbox, and three kinds
    // of text go to the timed text layer. Note that a play asset is not looked up in the layer
    // named after it. The kinds paired with nullptr must give no layer, not a default one.
    const std::vector<std::pair<LONG, ImageLayerCLASS*>> cases = {
        {Kind_View, &gfx.LetterBox().Layer()}, {Kind_PlayAsset, &gfx.LetterBox().Layer()}, {Kind_IdeaIcon, &gfx.IdeaIconsLayer()}, {Kind_ActionIcon, &gfx.ActionIconsLayer()}, {Kind_EmotionIcon, &gfx.EmotionIconsLayer()}, {Kind_InterfaceInv, &gfx.InventoryLayer()}, {Kind_EvidenceIcon, &gfx.EvidenceIconsLayer()}, {Kind_Cursor, &gfx.CursorLayer()}, {Kind_Photo, &gfx.PhotoLayer()}, {Kind_GSIcon, &gfx.GSIconsLayer()}, {Kind_TextElement, &gfx.TimedTextLayer()}, {Kind_CreditsText, &gfx.TimedTextLayer()}, {Kind_SubliminalText, &gfx.TimedTextLayer()}, {Kind_Node, nullptr}, {Kind_ConvList, nullptr}, {Kind_ScrollText, nullptr}};
    for (const auto& [lKind, pLayer] : cases) {
        kerneltest::MadeElement element(stage.context, lKind);
        EXPECT_EQ(gfx.GetObjectLayer(element), pLayer) << "kind " << lKind;
    }
    // An interface item whose picture no layer shows has none.
    kerneltest::MadeElement item(stage.context, Kind_InterfaceItem);
    EXPECT_EQ(gfx.GetObjectLayer(item), nullptr);
}

TEST(EngineGraphics, RedrawAreaPutsTheSurfacesRectangleAtTheWindowRectangle)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    auto pimg = Block(RgbColorCLASS(255, 0, 0), 20, 20);
    stage.gfx->CursorLayer().Insert(pimg.get(), PointCLASS(10, 10));
    host::raster::PixelMap* pWindow = host::raster::GetGdi().WindowSurface(stage.wnd.GetHWND());
    ASSERT_NE(pWindow, nullptr);
    // Decode turns the raw pixel of the window's own format into a colour value, and the mask
    // drops the top byte, so the result can be compared with plain red-green-blue constants.
    auto at = [&](LONG x, LONG y) { return pWindow->Decode(pWindow->RawAt(x, y)) & 0xFFFFFFu; };
    // The red block at (10, 10) of the surface lands at (300, 200).
    stage.gfx->RedrawArea(RectCLASS(10, 10, 30, 30), RectCLASS(300, 200, 320, 220), TRUE);
    EXPECT_EQ(at(305, 205), 0xFF0000u);
    EXPECT_EQ(at(15, 15), 0u) << "only the window rectangle is drawn";
    stage.gfx->CursorLayer().DeleteAll();
}

TEST(EngineGraphics, PaintCopiesOnlyTheFrameUnderTheUpdateRectangle)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(255, 0, 0), bvp.GetFullRect()));
    host::raster::PixelMap* pWindow = host::raster::GetGdi().WindowSurface(stage.wnd.GetHWND());
    ASSERT_NE(pWindow, nullptr);
    auto       at = [&](LONG x, LONG y) { return pWindow->Decode(pWindow->RawAt(x, y)) & 0xFFFFFFu; };
    WinDcCLASS dc(stage.wnd, TRUE);
    // Wholly outside the frame: nothing is drawn.
    stage.gfx->Paint(dc, RectCLASS(700, 500, 800, 600));
    EXPECT_EQ(at(100, 100), 0u);
    // The letterbox starts at (20, 90), so the update rectangle overlaps just its corner, (20,
    // 90)-(100, 100). The point (50, 95) lies in that overlap and turns red; (150, 95) lies in the
    // red letterbox too, but right of the update rectangle, and must stay black.
    stage.gfx->Paint(dc, RectCLASS(0, 0, 100, 100));
    EXPECT_EQ(at(50, 95), 0xFF0000u);
    EXPECT_EQ(at(150, 95), 0u) << "outside the update rectangle";
}

TEST(EngineGraphics, DoFrameDrawsOnlyWhatChanged)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    (void)stage.Frame();
    // The pass before this used up the changes left by Create. Without that clean start, the
    // bounds checked below would take in more than the new block.
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsDirty());
    auto pimg = Block(RgbColorCLASS(255, 0, 0), 10, 10);
    stage.gfx->CursorLayer().Insert(pimg.get(), PointCLASS(5, 5));
    // Inserting into a layer does not by itself fill the surface's dirty region as far as this
    // test relies on it; GatherDirty collects the changes first. A 10 x 10 block at (5, 5) then
    // gives the bounds (5, 5)-(15, 15).
    ASSERT_TRUE(stage.gfx->GetDrawSurface().GatherDirty());
    EXPECT_EQ(stage.gfx->GetDrawSurface().GetDirtyRegion().GetBoundRect(), RectCLASS(5, 5, 15, 15));
    const host::Frame frame = stage.Frame();
    // Pixels are stored row by row, so the index is y * width + x, here the block's top left
    // corner at (5, 5).
    EXPECT_EQ(frame.pixels[5 * 640 + 5] & 0xFFFFFFu, 0xFF0000u);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsDirty());
    stage.gfx->CursorLayer().DeleteAll();
}

// As the program runs it: the main window holds the whole screen
// exclusively. A frame pass over a still view hands the display nothing,
// and one after a small change hands it only that change's rectangle; at
// 16 and 32 bits.
TEST(EngineGraphics, OnTheWholeScreenAStillViewPresentsNothingAndASmallChangeOnlyItsRectangle)
{
    for (const std::uint32_t bits : {16u, 32u}) {
        SCOPED_TRACE(bits);
        GraphicsStage stage;
        const auto    hwnd = static_cast<host::HWND>(stage.wnd.GetHWND());
        auto          dd = host::raster::DirectDrawCreate();
        ASSERT_NE(dd, nullptr);
        // DirectDraw accepts a mode change only from a holder of the exclusive level, so this call
        // has to come before SetDisplayMode.
        ASSERT_EQ(dd->SetCooperativeLevel(hwnd, host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN),
                  host::raster::DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, bits), host::raster::DD_OK);
        // The screen's depth and format are learnt anew, as after the
        // program's mode change.
        ScreenCLASS::ForgetBpp();
        PixelFormatCLASS::ForgetScreenFormat();
        ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
        (void)stage.Frame();
        host::raster::Gdi&     gdi = host::raster::GetGdi();
        host::HeadlessDisplay& display = dynamic_cast<host::HeadlessDisplay&>(host::GetWindowing().GetDisplay());
        // Presents and pixels handed to the display by a few passes.
        auto handed = [&](int passes, std::int64_t& pixels) {
            const int before = gdi.PresentCount();
            pixels = 0;
            for (int i = 0; i < passes; ++i) {
                const int earlier = gdi.PresentCount();
                stage.gfx->DoFrame();
                host::GetWindowing().PresentChanged();
                // A pass that presented nothing must be skipped: LastChanges would still hold the
                // rectangles of an earlier present, and they would be counted twice.
                if (gdi.PresentCount() == earlier)
                    continue;
                for (const host::RECT& rc : display.LastChanges(hwnd))
                    pixels += static_cast<std::int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
            }
            return gdi.PresentCount() - before;
        };
        std::int64_t pixels = 0;
        // The frame pass run after Create has already shown the whole view, so nothing is left to
        // present here.
        EXPECT_EQ(handed(5, pixels), 0) << "a still view";
        EXPECT_EQ(pixels, 0);

        auto pimg = Block(RgbColorCLASS(255, 0, 0), 10, 10);
        stage.gfx->CursorLayer().Insert(pimg.get(), PointCLASS(300, 200));
        EXPECT_EQ(handed(3, pixels), 1) << "one small change";
        EXPECT_EQ(pixels, 100);
        const std::vector<host::RECT>& rects = display.LastChanges(hwnd);
        // One rectangle is asserted as well as the pixel total, since 100 pixels could also come
        // from several pieces. The assert also guards the indexing below.
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(RectCLASS(rects[0].left, rects[0].top, rects[0].right, rects[0].bottom), RectCLASS(300, 200, 310, 210));
        const host::Frame* pShown = display.LastFrame(hwnd);
        ASSERT_NE(pShown, nullptr);
        EXPECT_EQ(pShown->pixels[(205 * 640) + 305] & 0xFFFFFFu, 0xFF0000u);
        stage.gfx->CursorLayer().DeleteAll();
    }
}

TEST(EngineGraphics, EveryShowPutsItsLayerAtItsZAndEveryHideTakesItOff)
{
    // The layer is found through a function, not a stored pointer, because a layer made for an
    // item's own z order exists just while something is shown in it. It has to be looked up again
    // after each show and hide.
    struct Case {
        const char*                        name;
        std::function<void(Gfx&, Boolean)> show;
        std::function<LayerCLASS*(Gfx&)>   layer;
        ULONG                              z;
    };
    // Made first so it goes last: its host frees the worlds of the stand-ins' pictures.
    GraphicsStage stage;
    StandInTool   camera;
    StandInTool   flashlight;
    StandInTool   binoculars;
    StandInTool   nightVision;
    StandInPhoto  photo;
    IconSet       icons(*stage.gfx);
    // The interface elements: live in the controller, as the dialog box and
    // the scroll text look for them there.
    kerneltest::RecordingHost      kernel;
    // Declared after the kernel, so it is destroyed before it. The elements below come later still
    // and are gone before both.
    auto                           useKernel = stage.context.context.Use(kernel);
    presenttest::StandInConvList   convList(stage.context, PointCLASS(20, 285));
    auto                           pimgItem = Block(RgbColorCLASS(0, 0, 200), 50, 20);
    presenttest::StandInItem       item(stage.context, 301, Gfx::ulINTERFACE_Z, RectCLASS(30, 30, 80, 50), pimgItem.get());
    presenttest::StandInItem       ownItem(stage.context, 302, 0x80700, RectCLASS(30, 60, 80, 80), pimgItem.get());
    // This item and the scroll text below share the number 303 and the rectangle. The scroll text
    // case expects its layer at 0x80780, the z order given here, so the two values must be changed
    // together.
    presenttest::StandInItem       scrollItem(stage.context, 303, 0x80780, RectCLASS(100, 100, 220, 160), nullptr);
    presenttest::StandInScrollText scroll(stage.context, 303, RectCLASS(100, 100, 220, 160));
    for (EngineElementCLASS* pElement : std::initializer_list<EngineElementCLASS*>{&convList, &scrollItem})
        kernel.controller.Add(pElement);
    const Case cases[] = {
        {"pause text", [](Gfx& g, Boolean b) { g.ShowPauseText(b); }, [](Gfx& g) { return &g.PauseLayer(); },
         Gfx::ulPAUSE_Z},
        {"system box", [](Gfx& g, Boolean b) {
             // The show and hide calls are separate runs of this lambda, so the box is kept in a
             // static pointer between them.
             static SystemBoxCLASS* s_pBox = nullptr;
             if (b)
                 s_pBox = new SystemBoxCLASS(g.Context(), StrCLASS("Quit?"));
             g.ShowSystemBox(s_pBox, b);
             // The box is deleted after the graphics has been told to hide it, so that the hide
             // call still receives a live object.
             if (!b) {
                 delete s_pBox;
                 s_pBox = nullptr;
             } },
         [](Gfx& g) { return &g.SysBoxLayer(); }, Gfx::ulSYSBOX_Z},
        {"photo", [&](Gfx& g, Boolean b) { g.ShowPhoto(&photo, b); }, [](Gfx& g) { return &g.PhotoLayer(); },
         StandInPhoto::ulZ},
        {"rect tracker", [](Gfx& g, Boolean) { g.ShowRectTracker(); }, [](Gfx& g) { return &g.RectTrackerLayer(); },
         Gfx::ulRECT_TRACKER_Z},
        {"idea icon", [&](Gfx& g, Boolean b) { g.IconRows().ShowIdeaIcon(&icons.idea, b); },
         [](Gfx& g) { return &g.IdeaIconsLayer(); }, Gfx::ulIDEAICONS_Z},
        {"action icon", [&](Gfx& g, Boolean b) { g.IconRows().ShowActionIcon(&icons.action, b); },
         [](Gfx& g) { return &g.ActionIconsLayer(); }, Gfx::ulACTIONICONS_Z},
        {"emotion icon", [&](Gfx& g, Boolean b) { g.IconRows().ShowEmotionIcon(&icons.emotion, b); },
         [](Gfx& g) { return &g.EmotionIconsLayer(); }, Gfx::ulEMOTIONICONS_Z},
        {"hint icon", [&](Gfx& g, Boolean b) { g.IconRows().ShowGSIcon(&icons.hint, b); },
         [](Gfx& g) { return &g.GSIconsLayer(); }, Gfx::ulGSICONS_Z},
        {"evidence icon", [&](Gfx& g, Boolean b) { g.IconRows().ShowEvidenceIcons(&icons.evidence, b); },
         [](Gfx& g) { return &g.EvidenceIconsLayer(); }, Gfx::ulEVIDENCEICONS_Z},
        {"evidence icon in the kit", [&](Gfx& g, Boolean b) { g.IconRows().ShowEvidenceIcons(&icons.inKit, b); },
         [](Gfx& g) { return &g.InventoryLayer(); }, Gfx::ulINVENTORY_Z},
        {"inventory item", [&](Gfx& g, Boolean b) { g.IconRows().ShowInventoryIcon(&icons.item, b, TRUE); },
         [](Gfx& g) { return &g.InventoryLayer(); }, Gfx::ulINVENTORY_Z},
        {"camera", [&](Gfx& g, Boolean b) { g.ShowCameraView(&camera, b); },
         [](Gfx& g) { return &g.ToolViewLayer(); }, Gfx::ulTOOLVIEW_Z},
        {"flashlight", [&](Gfx& g, Boolean b) { g.ShowFlashlightView(&flashlight, b); },
         [](Gfx& g) { return &g.ToolViewLayer(); }, Gfx::ulTOOLVIEW_Z},
        {"binoculars", [&](Gfx& g, Boolean b) { g.ShowBinocularsView(&binoculars, b); },
         [](Gfx& g) { return &g.ToolViewLayer(); }, Gfx::ulBINOCULARS_Z},
        {"night vision", [&](Gfx& g, Boolean b) { g.ShowNightVisionView(&nightVision, b); },
         [](Gfx& g) { return &g.ToolViewLayer(); }, Gfx::ulNIGHTVISION_Z},
        {"dialog box", [&](Gfx& g, Boolean b) { g.ShowDialogBox(&convList, b); },
         [](Gfx& g) { return &g.DialogBoxLayer(); }, Gfx::ulDIALOGBOX_Z},
        {"interface item", [&](Gfx& g, Boolean b) { g.ShowInterfaceItem(&item, b); },
         [](Gfx& g) { return &g.InterfaceLayer(); }, Gfx::ulINTERFACE_Z},
        {"interface item at its own z", [&](Gfx& g, Boolean b) { g.ShowInterfaceItem(&ownItem, b); },
         [](Gfx& g) { return g.GetInterfaceLayer(0x80700); }, 0x80700},
        {"scroll text", [&](Gfx& g, Boolean b) { g.ShowScrollText(&scroll, b); },
         [](Gfx& g) { return &g.ScrollTextLayer(); }, 0x80780},
    };
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    // What stands on the surface straight after Create is the baseline each case must return to.
    // That matters most for the four tools: they share one layer but expect different z orders, so
    // a tool left showing would disturb the next one.
    const std::vector<std::string> standing = stage.Inserted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gfx& gfx = *stage.gfx;
        c.show(gfx, TRUE);
        LayerCLASS* pLayer = c.layer(gfx);
        ASSERT_NE(pLayer, nullptr);
        ASSERT_TRUE(gfx.GetDrawSurface().IsLayerInserted(pLayer));
        EXPECT_EQ(stage.ZOf(pLayer), c.z);
        (void)stage.Frame();
        // The rect tracker case ignores the flag and calls a toggle, so this second call is what
        // turns it off.
        c.show(gfx, FALSE);
        // A layer of its own z order is gone with its last picture.
        pLayer = c.layer(gfx);
        // The permanent layers still exist after a hide and must simply be off the surface. The
        // layer made for z order 0x80700 is looked up by that value, so a null pointer is a right
        // answer too.
        EXPECT_TRUE(pLayer == nullptr || !gfx.GetDrawSurface().IsLayerInserted(pLayer));
        EXPECT_EQ(stage.Inserted(), standing);
    }
    // The controller holds plain pointers and lives longer than these elements, so they are taken
    // out before their scope ends.
    for (EngineElementCLASS* pElement : std::initializer_list<EngineElementCLASS*>{&convList, &scrollItem})
        kernel.controller.Remove(pElement, nullptr);
}

TEST(EngineGraphics, ThePauseTextShowsCentredInItsColour)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    stage.gfx->ShowPauseText(TRUE);
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Frame(), "pause-text"));
    stage.gfx->ShowPauseText(FALSE);
}

TEST(EngineGraphics, ShowingTwiceOrTogglingTwiceChangesNothing)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    StandInPhoto photo;
    stage.gfx->ShowPhoto(&photo, TRUE);
    stage.gfx->ShowPhoto(&photo, TRUE);
    // The second show must not insert the image again. Shows are not counted either: the single
    // hide that follows is enough to take the layer off.
    EXPECT_EQ(stage.gfx->PhotoLayer().GetCount(), 1u);
    stage.gfx->ShowPhoto(&photo, FALSE);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->PhotoLayer()));

    // This call has no on or off argument; it flips the state, so two calls cancel out.
    stage.gfx->ShowRectTracker();
    stage.gfx->ShowRectTracker();
    EXPECT_FALSE(stage.gfx->IsRectTrackerShown());
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->RectTrackerLayer()));

    // A second sync of a layer that holds items changes nothing; the one
    // after its last item left takes it off.
    auto pimg = Block(RgbColorCLASS(0, 0, 255), 8, 8);
    stage.gfx->InterfaceLayer().Insert(pimg.get(), PointCLASS(0, 0));
    // The insertion above bypassed the Show calls, so SyncLayer has to bring the surface into line
    // with what the layer holds: on the surface while it has items, off it once it is empty.
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
    EXPECT_EQ(stage.ZOf(&stage.gfx->InterfaceLayer()), Gfx::ulINTERFACE_Z);
    stage.gfx->InterfaceLayer().DeleteAll();
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->InterfaceLayer()));
    // A null layer must be accepted. There is no result to check; the call just has to return.
    stage.gfx->SyncLayer(nullptr, Gfx::ulINTERFACE_Z);

    stage.gfx->ShowFrameRate(TRUE);
    (void)stage.Frame();
    EXPECT_TRUE(stage.gfx->IsFrameRateShown());
    stage.gfx->ShowFrameRate(FALSE);
    EXPECT_FALSE(stage.gfx->IsFrameRateShown());
}

TEST(EngineGraphics, ADisplayRebuildKeepsTheToolViewAtItsToolsZ)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    StandInTool binoculars;
    stage.gfx->ShowBinocularsView(&binoculars, TRUE);
    stage.gfx->ClearLetterBox();
    stage.gfx->RemoveLayers();
    // RemoveLayers leaves the cursor layer in place, so the cursor is the one name left although
    // the tool is still being shown.
    EXPECT_EQ(stage.Inserted(), (std::vector<std::string>{"cursor"}));
    stage.gfx->InsertLayers();
    // Binoculars use a higher-level choice than the layer itself: the z order belongs to the tool
    // in hand. Putting the shared layer back at the ordinary tool z order would fail here.
    EXPECT_EQ(stage.ZOf(&stage.gfx->ToolViewLayer()), Gfx::ulBINOCULARS_Z);
    stage.gfx->ShowBinocularsView(&binoculars, FALSE);
    EXPECT_EQ(stage.Inserted(), (std::vector<std::string>{"letterbox", "cursor"}));
}

TEST(EngineGraphics, TheSystemCursorComesBackWhenNoEngineCursorIsDrawn)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    (void)CursorCLASS::Show(FALSE);
    auto pimg = Block(RgbColorCLASS(255, 255, 255), 8, 8);
    stage.gfx->CursorLayer().Insert(pimg.get(), PointCLASS(0, 0));
    // The frame pass decides about the system cursor by whether the cursor layer draws something.
    // With a block in it the system cursor stays hidden; after DeleteAll the next pass brings it
    // back.
    stage.gfx->DoFrame();
    EXPECT_FALSE(CursorCLASS::IsShown());
    stage.gfx->CursorLayer().DeleteAll();
    stage.gfx->DoFrame();
    EXPECT_TRUE(CursorCLASS::IsShown());
}

TEST(EngineGraphics, ASetUpFailureIsReportedOnceAndLeavesNothingMade)
{
    using Step = Gfx::SetUpStep;
    for (Step eStep : {Step::DrawSurface, Step::LetterBox, Step::DialogTextLists}) {
        SCOPED_TRACE(static_cast<int>(eStep));
        GraphicsStage stage;
        // The failure is armed for one attempt. The second Create below succeeds on the same
        // object without disarming it.
        stage.gfx->FailSetUpStep(eStep);
        EXPECT_FALSE(stage.gfx->Create(&stage.wnd));
        // Held by reference, so the last check in the loop sees the current list and proves that
        // the second, successful try added no request.
        const auto& requests = stage.host.scoped.Dialogs().Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].style, Gfx::ulSETUP_ERROR_STYLE);
        EXPECT_NE(requests[0].text.find("16"), std::string::npos) << requests[0].text;
        EXPECT_FALSE(stage.gfx->IsCreated());
        EXPECT_TRUE(stage.Inserted().empty());
        EXPECT_FALSE(stage.gfx->LetterBox().GetBitImageVP().GetBitSurface().IsCreated());
        EXPECT_EQ(stage.gfx->IconRows().GetRow(0), nullptr);
        // Nothing half-made stands in the way of a second try.
        EXPECT_TRUE(stage.gfx->Create(&stage.wnd));
        EXPECT_EQ(stage.Inserted(), (std::vector<std::string>{"letterbox", "cursor"}));
        EXPECT_EQ(requests.size(), 1u);
    }
}

TEST(EngineGraphics, IconRowsStartWhereThePreferencesPutThem)
{
    GraphicsStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    // Listed by row index, one point for each of the ulICON_ROWS rows. These are the same points
    // as the case with both preferences off in the layout test at the end.
    const PointCLASS expected[] = {{20, 80}, {520, 340}, {10, 420}, {180, 340}, {20, 390}, {10, 418}, {530, 48}};
    for (ULONG ul = 0; ul < EngineIconRowsCLASS::ulICON_ROWS; ++ul) {
        const IconRowCLASS* pRow = stage.gfx->IconRows().GetRow(ul);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->m_ptOrigin, expected[ul]) << ul;
        EXPECT_EQ(pRow->m_ulCount, 0u);
    }
    // The index one past the last row must give null, not read beyond the rows.
    EXPECT_EQ(stage.gfx->IconRows().GetRow(EngineIconRowsCLASS::ulICON_ROWS), nullptr);
}

}  // namespace

namespace {

// An element that counts the steps the frame pass gives it.
class SteppedElement final : public EngineElementCLASS {
public:
    SteppedElement(EngineContextCLASS& context, LONG lKind, Boolean bShown, Boolean bSuspended)
        : EngineElementCLASS(context), m_lKind(lKind)
    {
        SetShown(bShown);
        SetSuspended(bSuspended);
    }
    LONG GetKind() const override { return m_lKind; }
    // Replaces the element's own work with a counter, so steps tells how many times the pass
    // reached it.
    void Update() override { ++steps; }

    int steps = 0;

private:
    LONG m_lKind;
};

TEST(EngineGraphicsFrame, StepsOnlyShownUnsuspendedElementsAndTheFirstView)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture(true);
    StartInfoCLASS           info;
    info.m_hInstance = 1;  // the program's own resources: the cursors
    ASSERT_TRUE(fixture.app.Startup(info));
    EngineControllerCLASS* pController = fixture.Kernel().GetController();
    ASSERT_NE(pController, nullptr);
    struct Case {
        const char* name;
        LONG        lKind;
        Boolean     bShown;
        Boolean     bSuspended;
        int         steps;
    };
    // The order matters for the two views: both are shown and unsuspended, but the one added first
    // counts as current and is stepped alone. The idea icon is also shown and unsuspended, yet
    // gets no step, because the pass leaves its kind out.
    const Case cases[] = {
        {"interface item", Kind_InterfaceItem, TRUE, FALSE, 1},
        {"hidden interface item", Kind_InterfaceItem, FALSE, FALSE, 0},
        {"suspended play asset", Kind_PlayAsset, TRUE, TRUE, 0},
        {"play asset", Kind_PlayAsset, TRUE, FALSE, 1},
        {"clipped sprite", Kind_ClippedSprite, TRUE, FALSE, 1},
        {"action icon", Kind_ActionIcon, TRUE, FALSE, 1},
        {"emotion icon", Kind_EmotionIcon, TRUE, FALSE, 1},
        {"current view", Kind_View, TRUE, FALSE, 1},
        {"second view", Kind_View, TRUE, FALSE, 0},
        {"idea icon", Kind_IdeaIcon, TRUE, FALSE, 0},
    };
    std::vector<std::unique_ptr<SteppedElement>> elements;
    for (const Case& c : cases) {
        // Each element is held through its own pointer, so its address stays the same when the
        // vector grows. The controller keeps that address.
        elements.push_back(std::make_unique<SteppedElement>(fixture.app.Context(), c.lKind, c.bShown, c.bSuspended));
        pController->Add(elements.back().get());
    }
    EngineGraphicsCLASS gfx(fixture.app.Context());
    // Create is not called on this object, so the stepping must work without a window or a draw
    // surface.
    gfx.DoFrame();
    for (std::size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i]->steps, cases[i].steps) << cases[i].name;
    for (auto& pElement : elements)
        pController->Remove(pElement.get(), nullptr);
}

TEST(EngineGraphicsFrame, TheLetterBoxCountsTheControllersInterfaceItems)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture(true);
    StartInfoCLASS           info;
    info.m_hInstance = 1;
    ASSERT_TRUE(fixture.app.Startup(info));
    EngineControllerCLASS* pController = fixture.Kernel().GetController();
    ASSERT_NE(pController, nullptr);
    EngineGraphicsCLASS gfx(fixture.app.Context());
    ASSERT_TRUE(gfx.Create(nullptr));
    EXPECT_FALSE(gfx.NeedsLetterBox());
    SteppedElement item(fixture.app.Context(), Kind_InterfaceItem, TRUE, FALSE);
    pController->Add(&item);
    // Adding the item to the controller is enough; no Show call is made. The answer comes from the
    // controller's elements, not from what is on the surface.
    EXPECT_TRUE(gfx.NeedsLetterBox());
    pController->Remove(&item, nullptr);
}

}  // namespace

namespace {

// The stand-in modules, with the real graphics, which can be made to fail
// its set-up.
class GraphicsFactory final : public apptest::ForwardingFactory<apptest::StandInFactory> {
public:
    GraphicsFactory(EngineKernelHostCLASS& host, apptest::Log& log, EngineGraphicsCLASS::SetUpStep eFail)
        : ForwardingFactory(host, log), m_eFail(eFail)
    {
    }
    std::unique_ptr<FramePassCLASS> MakeEngineGraphics(EngineContextCLASS& context) override
    {
        auto p = std::make_unique<EngineGraphicsCLASS>(context);
        // The failure is armed before the application receives the object, so it takes effect when
        // the application later runs the set-up itself.
        p->FailSetUpStep(m_eFail);
        return p;
    }

private:
    EngineGraphicsCLASS::SetUpStep m_eFail;
};

TEST(EngineGraphicsStartUp, TheApplicationSetsTheGraphicsUpOnItsMainWindowAndStopsWhenThatFails)
{
    using Step = EngineGraphicsCLASS::SetUpStep;
    for (Step eFail : {Step::None, Step::LetterBox}) {
        SCOPED_TRACE(static_cast<int>(eFail));
        testsupport::ScopedHost scoped;
        (void)displaytest::UseFreshDisplay();
        apptest::Log     log;
        SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
        // The factory has to be in place before the application starts and makes its members. It
        // refers to the log, which is declared before the application and so outlives it.
        app.SetMemberFactory(std::make_unique<GraphicsFactory>(app.Context().KernelHost(), log, eFail));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        // Startup succeeds in both rounds; the armed failure comes out in InitInstance.
        ASSERT_TRUE(app.Startup(info));
        EXPECT_EQ(app.InitInstance() != FALSE, eFail == Step::None);
        auto* pGfx = dynamic_cast<EngineGraphicsCLASS*>(app.EngineGraphics());
        // The graphics object is still there after a failed set-up; it just reports that it is not
        // created.
        ASSERT_NE(pGfx, nullptr);
        EXPECT_EQ(pGfx->IsCreated() != FALSE, eFail == Step::None);
        EXPECT_EQ(scoped.Dialogs().Requests().size(), eFail == Step::None ? 0u : 1u);
        app.ExitInstance();
        // The display device and drawing state are shared by the whole process, so they are reset
        // here to keep one round from affecting the next.
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
}

}  // namespace

namespace {

TEST(EngineGraphicsLayout, IconRowsFollowTheRolloverAndCaptionPreferences)
{
    struct Case {
        const char* name;
        Boolean     bRollover;
        Boolean     bCaptions;
        PointCLASS  aptRows[EngineIconRowsCLASS::ulICON_ROWS];
    };
    // Rollover text lifts the first row by 6, from 80 to 74. Captions move four rows down: the
    // second and fourth by 11, from 340 to 351, the third from 420 to 425 and the sixth from 418
    // to 422. The other rows stay put.
    const Case cases[] = {
        {"both off", FALSE, FALSE, {{20, 80}, {520, 340}, {10, 420}, {180, 340}, {20, 390}, {10, 418}, {530, 48}}},
        {"rollover text", TRUE, FALSE, {{20, 74}, {520, 340}, {10, 420}, {180, 340}, {20, 390}, {10, 418}, {530, 48}}},
        {"captions", FALSE, TRUE, {{20, 80}, {520, 351}, {10, 425}, {180, 351}, {20, 390}, {10, 422}, {530, 48}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedHost  host;
        // A new application for each case keeps the preferences set in one from carrying over to
        // the next.
        apptest::AppWithStandIns fixture;
        StartInfoCLASS           info;
        info.m_hInstance = 1;
        ASSERT_TRUE(fixture.app.Startup(info));
        fixture.app.GamePref()->SetRolloverText(c.bRollover);
        fixture.app.GamePref()->SetClosedCaptioning(c.bCaptions);
        EngineGraphicsCLASS gfx(fixture.app.Context());
        // The rows are placed from the preferences as they are at this moment, so both must be set
        // before the call. Neither a window nor Create is needed for it.
        gfx.InitIconRows();
        for (ULONG ul = 0; ul < EngineIconRowsCLASS::ulICON_ROWS; ++ul) {
            EXPECT_EQ(gfx.IconRows().GetRow(ul)->m_ptOrigin, c.aptRows[ul]) << ul;
            // The rows hold no icons yet, so the place for the next icon is still the row's
            // origin.
            EXPECT_EQ(gfx.IconRows().GetRow(ul)->m_ptNext, c.aptRows[ul]) << ul;
        }
    }
}

}  // namespace
