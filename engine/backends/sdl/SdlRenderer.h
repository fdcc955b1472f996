#pragma once
// The SDL2 renderer: a compositor of our own on pixman drawing the engine's
// pictures and rectangles into an engine-owned framebuffer (premultiplied
// x8r8g8b8, rows top to bottom) of the output's size: the design area shows in
// the show-all viewport (the director's design-to-frame transform, scaled from
// the director's frame size to the actual output size), each picture scaled
// once on its way there and text rendered at that scale, so the frame is as
// sharp as the output. Nothing is drawn outside the design area, so the borders
// stay black. A window shows the framebuffer with one texture upload and one
// copy per frame; off-screen there is no SDL drawing at all, and screenshots
// read the framebuffer as it is.
//
// What keeps a frame cheap:
//  - each picture is converted once (and again when its pixels change) to
//    premultiplied pixels, with its rows classified into transparent, opaque and
//    partly transparent runs: a picture drawn 1:1 has its opaque runs copied,
//    its transparent runs skipped and only the rest blended, by loops of our own
//    with pixman's rounding (a faded one blended throughout);
//  - a picture of one colour with varying coverage (a label's text) is kept as an
//    8-bit coverage mask and drawn as that colour through it, and one of a single
//    opaque colour keeps no pixels at all and is drawn as a filled rectangle;
//  - opacity and tint are folded into the composite (a constant mask), and turned
//    and scaled pictures are drawn through pixman's affine transforms; a picture
//    mirrored at 1:1 is drawn from a mirrored twin made once, and one drawn
//    scaled to the same box again (as every picture of a frame larger than the
//    design is) from a scaled copy made once, drawn 1:1; a turned picture is
//    drawn by spans of our own, only where its turned quad crosses each row,
//    sampled exactly as pixman's nearest filter samples it;
//  - the texture's own pixels are freed once converted (it decodes its file again
//    should anything else want them), so a picture is held once;
//  - the clear is done lazily: whatever opaque pictures cover first is not cleared;
//  - a frame's draws are kept as a list and composed at its end: draws hidden
//    under opaque ones drawn after them are skipped, and only where the list
//    differs from the last frame's (a draw added, gone, moved or changed) is the
//    framebuffer drawn again, the rest kept from the last frame (and only that
//    part goes up to the window's texture or surface); a change over much of the
//    frame, or one of many scattered pieces, is drawn whole or as its extents,
//    so a redraw never costs more than the whole frame; only large opaque draws
//    count as covers there; within what is redrawn, each draw is drawn only
//    where no opaque draw after it covers it (an opaque fill or picture, or the
//    opaque middle of a picture drawn 1:1), so what would be drawn and then
//    covered is not drawn;
//  - a picture with no converted copy is converted only when one of its draws
//    turns out not to be hidden at the frame's end, and only what a frame shows
//    counts as drawn for what follows;
//  - a mask of one coverage throughout (a dimming layer) keeps no pixels either:
//    it is drawn as a filled box of its colour times that coverage;
//  - when another scene is shown, the copies of pictures its first frame does not
//    draw are freed, and within a scene those drawn longest ago once the copies
//    hold more than a budget; a copy that run-length packs to half its size or
//    less keeps its packed pixels instead (most of the game's art packs to a
//    tenth), and drawn again it is unpacked from memory, not decoded again;
//  - a picture drawn only through its scaled copies (an output larger than the
//    design) keeps only the copies' pixels, its own packed, while short of room;
//  - a screen's loading has its pictures prepared (converted and packed) before
//    they are first drawn, so no frame of play waits on a file; a small
//    prepared one that does not pack keeps its pixels through a new scene
//    and a budget pass, so it is not decoded again when next shown.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union pixman_image;
typedef union pixman_image pixman_image_t;
struct pixman_region32;
typedef struct pixman_region32 pixman_region32_t;
struct pixman_box32;
typedef struct pixman_box32 pixman_box32_t;

namespace engine {
class Scene;

class SdlRenderer : public Renderer
{
public:
    // Draws for an output of `outW` x `outH` pixels; `presenter` (not owned, may be
    // null for off-screen drawing) shows it at the end of each frame.
    SdlRenderer(SDL_Renderer* presenter, int outW, int outH);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Rgba clear) override;
    void drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                  const AffineTransform& toWorld, const Size& quadSize, Rgb tint, uint8 opacity,
                  bool flipX, bool flipY, bool additive) override;
    void drawRect(const AffineTransform& toWorld, const Size& size, Rgba color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;

    // Shows the framebuffer through the presenter at the end of each frame.
    void setPresentOnEndFrame(bool on) { present_ = on; }
    // Shows the framebuffer in `window`'s own surface instead (not owned; null
    // for none): for a window with no accelerated renderer, where SDL's
    // software renderer would only copy the frame twice more on its way there.
    // When the surface has the framebuffer's size and format the frame is drawn
    // straight into it. Call before the first frame.
    void setPresentWindow(SDL_Window* window) { window_ = window; }
    void setOutputSize(int w, int h);
    // The window shows the whole frame again at the next present (it was covered).
    void showWholeNextFrame() { screenCurrent_ = false; }
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    // Converts the pictures not converted yet (decoded straight into the
    // converted copy) and packs them, a slice of time a call: those that fit
    // in the budget beside what the frames show keep their pixels, the rest
    // only their packed form. Prepared pictures make way for others last, and
    // are packed rather than freed, so drawing one never waits on its file.
    // The scaled copies `draws` would be drawn from (an output larger than the
    // design) are made then too, packed when they do not fit beside the rest.
    void prepare(const std::vector<const Texture2D*>& textures,
                 const std::vector<PictureDraw>& draws) override;
    int getOutputWidth() const { return outW_; }
    int getOutputHeight() const { return outH_; }

    // The pixels of the current output, RGBA, rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba) const;
    // Writes the current output as a PNG. Returns false (logged) on failure.
    bool saveScreenshot(const std::string& path) const;

    // Draws the whole frame again next time.
    void invalidate() { fullRedraw_ = true; }
    // How many framebuffer pixels the last frame drew again (for tests and benchmarks).
    std::size_t getRedrawnPixels() const { return redrawnPixels_; }

    // Pictures converted for drawing (for tests and the memory log).
    std::size_t getUploadedTextureCount() const { return pictures_.size(); }
    // Conversions made so far, again after a copy was freed included.
    std::size_t getConvertCount() const { return converts_; }
    // Copies unpacked from their packed form so far.
    std::size_t getUnpackCount() const { return unpacks_; }
    // What the converted copies hold, in bytes (those packed away at their
    // packed size).
    std::size_t getPictureBytes() const;
    // Frees the converted copy of a texture (the engine's texture release hook calls it).
    void forgetTexture(const Texture2D* texture);
    // Frees the converted copies of every texture the current frame has not
    // drawn. Done by itself at the end of the first frame of each new scene, so
    // the pictures of scenes no longer shown are not kept.
    void forgetUndrawn();
    // The most the converted copies may hold, in bytes: before a picture is
    // converted, those drawn longest ago are freed until it fits (what this
    // frame or the one before drew is kept, whatever it holds; in the first
    // frame of another scene only what that frame drew), and after each frame
    // those it did not draw until the rest fit. Frames are the game's:
    // drawn only now and then (screenshots), nothing counts as drawn just before.
    void setPictureBudget(std::size_t bytes) { pictureBudget_ = bytes; }
    static constexpr std::size_t kDefaultPictureBudget = 12u << 20;

private:
    struct Box
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Picture;
    struct Converter;
    using PictureMap = std::unordered_map<const Texture2D*, Picture*>;
    static constexpr uint32_t kNotTaken = ~0u;
    // A picture's draw as asked for: the texture, the piece, the transform, the
    // size, the clip, the tint, opacity, mirroring and adding. Laid out without
    // padding, so two are compared as bytes.
    struct Asked
    {
        const Texture2D* texture = nullptr;
        AffineTransform toWorld;
        Rect texRect;
        Size size;
        Box clip;
        uint8 tintR = 0, tintG = 0, tintB = 0, opacity = 0;
        bool flipX = false, flipY = false, additive = false, unused = false;
        // The last eight bytes (tint to unused) of a draw asked for so.
        static uint64_t tailOf(Rgb tint, uint8 opacity, bool flipX, bool flipY, bool additive);
        // Asked for as this was (compared as bytes).
        bool same(const Texture2D* t, const AffineTransform& m, const Rect& r, const Size& s,
                  const Box& b, uint64_t tail) const;
    };
    // One draw of a frame: what it draws, compared with the last frame's draws to
    // find what changed, and what it takes to draw it.
    struct Command
    {
        // What every pass over a frame's draws reads comes first, within one
        // cache line: most draws are only passed over.
        enum class Kind : uint8_t { Picture, Fill };
        Kind kind = Kind::Picture;
        bool additive = false;
        bool turned = false;
        bool oneToOne = false;
        bool opaque = false;  // every pixel of `drawn` written opaque
        bool hidden = false;  // under opaque draws after it (worked out at the end)
        // Worked out again whenever asked for: a mirrored draw whose mirrored
        // twin could not be made.
        bool fresh = false;
        // The last frame's command this one was taken from (kNotTaken: worked out).
        uint32_t takenFrom = kNotTaken;
        uint32_t argb = 0;         // a fill's premultiplied colour
        Picture* pic = nullptr;    // null for a fill, or a picture released meanwhile
        Picture* shows = nullptr;  // the picture drawn (a flat one's fill included)
        Box box;                   // where it lands
        Box drawn;                 // the same within its clip
        uint64_t version = 0;      // the picture's conversion
        Box clip;
        int rx = 0, ry = 0, rw = 0, rh = 0;  // the piece of the picture
        AffineTransform t;  // piece pixels (a fill: its node space) → framebuffer pixels
        Size size;          // a fill's size
        Rgb tint;
        uint8 opacity = 255;
        // A picture not converted yet: what it takes to draw it once it shows.
        const Texture2D* deferred = nullptr;
        // A picture's draw as asked for: the next frame asking for the same
        // draw of the same picture takes this command as it is (and a
        // deferred one is worked out from it).
        Asked asked;
        bool sameAs(const Command& o) const;
    };
    // The last frame's command `tex` drawn so would be again, when nothing it
    // depends on changed (null: work it out).
    const Command* takenCommand(const Texture2D* texture, const Rect& texRect,
                                const AffineTransform& toWorld, const Size& size, uint64_t tail);
    // The picture converted from `texture` is its current pixels.
    static bool current(const Picture& p, const Texture2D* texture);
    void record(Command& c);
    // The draw of a picture as a command (a fill for a picture of one opaque
    // colour), converting the picture if it is not yet. False when it draws nothing.
    // A draw not taken from last frame's: recorded as worked out now (a
    // picture not converted yet waits for the frame's end).
    __attribute__((noinline)) void workOut(const Texture2D* texture, const Rect& texRectPixels,
                                           const AffineTransform& toWorld, const Size& quadSize,
                                           Rgb tint, uint8 opacity, bool flipX, bool flipY,
                                           bool additive);
    bool quadCommand(const Texture2D* texture, const Rect& texRectPixels,
                     const AffineTransform& toWorld, const Size& quadSize, Rgb tint, uint8 opacity,
                     bool flipX, bool flipY, bool additive, Command& out);
    bool fillCommand(const AffineTransform& m, const Size& size, uint32_t argb, bool additive,
                     Command& out);
    // Converts the pictures of the deferred draws that are not hidden and
    // stamps what the frame shows.
    void convertShown();
    void drawPicture(const Command& c);
    // A picture drawn 1:1 (white, not added, not a mask) by its runs, within
    // the clip; (srcX, srcY) takes framebuffer pixels into the picture's.
    void drawRuns(const Command& c, const Picture& p, int srcX, int srcY);
    // Pixels of a picture's rows: picture pixel (x, y) is at
    // bits[(y - y0) * stride + x - x0] (its own pixels, or a band unpacked).
    struct RunsSource
    {
        const uint32_t* bits;
        std::size_t stride;
        int x0, y0;
    };
    // The runs of `runs` (picture pixels) within `q`, read from `from`, into the
    // frame at picture pixel - (srcX, srcY): copied, or blended at opacity `op`.
    void drawRunsOf(const pixman_region32_t* runs, const pixman_box32_t& q, bool copy, uint32_t op,
                    const RunsSource& from, int srcX, int srcY);
    // A turned picture drawn by spans of our own (white, not added, not a mask);
    // false to leave it to pixman.
    bool drawTurned(const Command& c);
    void drawFill(const Command& c);
    // A 1:1 draw of a picture packed away, straight from its packed rows.
    void drawPacked(const Command& c, Picture& p);
    // Composites `src` (read from px0, py0) into `to` as the command blends
    // its picture: opacity, tint and adding folded in (not a mask); `covers`
    // when it writes every pixel opaque.
    void blendPicture(const Command& c, bool covers, pixman_image_t* src, int px0, int py0,
                      const Box& to);
    // Works out what to redraw, draws it and keeps the list for the next frame.
    void compose();
    void findRedraw(pixman_region32_t* redraw);
    void fillClear(const pixman_box32_t* boxes, int n);
    Picture* upload(const Texture2D* texture);
    // Frees a converted copy; the draws of this frame that use it draw nothing.
    PictureMap::iterator dropPicture(PictureMap::iterator it);
    // Converts RGBA pixels: premultiplied (or a coverage mask), rows classified.
    bool convert(Picture& p, const unsigned char* rgba, int w, int h);
    // The picture as the coverage of its one colour (text), in one pass over
    // the RGBA pixels; false, nothing changed, when it has more colours than
    // one or is opaque throughout.
    bool convertMask(Picture& p, const unsigned char* rgba, int w, int h);
    static uint64_t nextConversion();
    Picture* mirrored(Picture& p, const Texture2D* texture);
    // Makes sure a picture's pixels are there (unpacked when packed away,
    // making room first); false when they cannot be had.
    bool unpack(Picture& p);
    // The scaled copy a scaled draw is drawn from, when the picture has one for
    // its box (made now if that box was asked for before); null to draw it
    // through its transform.
    Picture* scaledCopy(Picture& p, const Command& c);
    // The number of `p`'s scaled size for a scaled draw (a new one noted, not
    // asked for yet).
    std::size_t scaledEntry(Picture& p, const Command& c);
    // The number of that size when `p` has it already, else -1.
    static int findScaled(const Picture& p, const Command& c);
    // Makes the scaled copy of `p`'s size number `which`; packed only (never
    // held whole, drawn from its packed rows) when `packedOnly`, where it packs.
    Picture* makeScaled(Picture& p, std::size_t which, bool packedOnly);
    // Scales `from` (transformed to fill w x h) into `m`'s packed rows; with no
    // `from`, scales the piece of `packedFrom`'s size number `which` from its
    // packed rows.
    bool scaleIntoPacked(pixman_image_t* from, Picture& m, int w, int h,
                         Picture* packedFrom = nullptr, std::size_t which = 0);
    // Maps the pixels of `p`'s scaled copy number `which` back into its piece.
    static AffineTransform scaledToPiece(const Picture& p, std::size_t which);
    // Makes the scaled copy a prepared draw will be drawn from; its bytes are
    // added to `held`.
    void prepareScaled(const PictureDraw& draw, std::size_t& held);
    // The piece (x, y, w, h) of a picture as an image of its own, for transformed
    // draws, which must not sample the neighbours of a sheet's frame.
    pixman_image_t* piece(Picture& p, int x, int y, int w, int h);
    struct ImageUnref
    {
        void operator()(pixman_image_t* image) const;
    };
    using PieceImage = std::unique_ptr<pixman_image_t, ImageUnref>;
    // True when a piece w x h of `p` is unpacked on its own, not the picture
    // whole: `p` is packed away and the piece is less than half of it.
    static bool unpacksAlone(const Picture& p, int w, int h);
    // For a picture packed away, the piece (x, y, w, h) unpacked on its own
    // into `bits`, when it is less than half the picture (a frame of a sheet):
    // the picture is not unpacked whole for it. Null otherwise (the caller
    // unpacks the picture) or when its rows do not unpack.
    static PieceImage packedPiece(const Picture& p, int x, int y, int w, int h,
                                  std::vector<uint32_t>& bits);
    pixman_image_t* solid(uint32_t argb, bool componentAlpha = false);
    // Records a fill of the rectangle (0, 0)-(size) mapped by `m` (node space to
    // framebuffer pixels) with the premultiplied colour `argb`, blended or added.
    void fill(const AffineTransform& m, const Size& size, uint32_t argb, bool additive);
    // Before a draw into `box`: the part of the pending clear it needs, given the
    // opaque pixels it will cover (`opaque`, output pixels; null when none are known
    // or the draw covers its whole box with opaque pixels when `coversBox`).
    void clearUnder(const Box& box, const pixman_region32_t* opaque, bool coversBox);
    void clearPending();
    void allocate(int w, int h);
    // Frees the copies drawn longest ago (none this frame drew, nor the frame
    // before unless `frameDone`, nor that of `converting`) until `incoming` more
    // bytes fit in the budget.
    void makeRoom(std::size_t incoming, const Texture2D* converting, bool frameDone);
    // The output's pixels (x8r8g8b8, outW_ x outH_): the framebuffer itself, or
    // the frame scaled into the viewport in `scaled`.
    const uint32_t* shownPixels(std::vector<uint32_t>& scaled) const;
    // The window's surface when it can be the framebuffer (its size and format).
    SDL_Surface* fittingWindowSurface() const;
    void presentToWindow();
    // Works out where each of the frame's draws shows within the redrawn
    // rectangles `rects` (in `shown_` at `shownAt_`), none where it is covered.
    void findShown(const pixman_box32_t* rects, int n);
    // In `shownAt_`: a draw in the redrawn part but covered there throughout.
    static constexpr uint32_t kCovered = ~0u;
    // Keeps for a draw covered throughout what drawing it keeps, but its pixels.
    void drawnUnseen(const Command& c);
    // What a draw writes opaque for certain, in framebuffer pixels (empty: none
    // known).
    static Box coverOf(const Command& c);
    Box clipBox(Box b) const;
    AffineTransform designToOutput() const;

    SDL_Renderer* presenter_;
    SDL_Texture* screen_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* frameSurface_ = nullptr;  // the framebuffer as SDL sees it, for window_
    int outW_;
    int outH_;
    bool present_ = false;
    std::vector<uint32_t> pixels_;   // the framebuffer, unless it is the window's surface
    uint32_t* fb_ = nullptr;         // the framebuffer's pixels
    SDL_Surface* shared_ = nullptr;  // the window's surface, when it is the framebuffer
    pixman_image_t* frame_ = nullptr;
    PictureMap pictures_;
    // Pictures prepare found too large for the budget and not packable
    // (compared only, forgotten with their texture): left to their first draw.
    std::unordered_set<const Texture2D*> unpackable_;
    std::unordered_map<uint64_t, pixman_image_t*> solids_;
    int fbW_ = 0;
    int fbH_ = 0;
    std::vector<Box> clips_;      // in framebuffer pixels; the first is the whole frame
    Box viewport_;                // where the frame shows, in output pixels
    pixman_region32_t* pending_;  // still to be cleared this frame
    pixman_region32_t* redraw_;   // what this frame draws again
    pixman_region32_t* clipNow_;  // what the draw in hand may touch
    // Where this frame's draws show: the pieces of each (`shownAt_`: the first
    // and how many), and what is worked out on the way.
    std::vector<pixman_box32_t> shown_;
    std::vector<std::pair<uint32_t, uint32_t>> shownAt_;
    // The draws left to the drawing (shown, or covered but keeping what
    // drawing them keeps), from the last back.
    std::vector<uint32_t> toDraw_;
    std::vector<pixman_box32_t> pieces_, rest_, covers_;
    std::vector<int> firstRects_;  // the first redrawn rectangle reaching below each row of 8
    // The covers meeting each redrawn rectangle, in the order found (kept when
    // there are 2 to 64 rectangles), so a draw shown within one rectangle
    // only looks at the covers there.
    std::vector<std::vector<pixman_box32_t>> rectCovers_;
    std::vector<uint32_t> spanBuffer_;  // a turned picture's samples along a row
    bool fullRedraw_ = true;
    bool screenCurrent_ = false;  // the window's texture holds the framebuffer
    std::size_t redrawnPixels_ = 0;
    std::vector<Command> commands_;  // this frame's draws
    std::size_t deferredDraws_ = 0;  // of them, of pictures not converted yet
    bool opaqueDraws_ = false;       // of them, some opaque
    bool hiddenBefore_ = false;      // of them, some hidden before the frame's end
    std::vector<Command> previous_;  // the last frame's
    // The last frame's commands may be taken as they are (no picture was freed
    // or converted again since they were made, and the frame maps the design
    // to the output as it did), and the next one to try.
    bool takeCommands_ = false;
    std::size_t takeNext_ = 0;
    uint64_t picturesChangedAt_ = 0;  // the picture changes counted at the last frame's start
    uint64_t recordingFrom_ = 0;      // and at this frame's
    AffineTransform lastFrameXf_;
    std::vector<pixman_box32_t> changedBoxes_;
    uint32_t clearArgb_ = 0xff000000u;
    const Scene* shownScene_ = nullptr;  // compared only, never followed
    uint64_t frameNo_ = 0;               // the game frame being drawn
    uint64_t composedIn_ = 0;            // one past the last game frame composed
    bool composing_ = false;             // converting the pictures the frame shows
    bool drawing_ = false;               // drawing the frame's draws into the framebuffer
    bool purgeAfterFrame_ = false;
    std::size_t pictureBudget_ = kDefaultPictureBudget;
    std::size_t converts_ = 0;
    std::size_t unpacks_ = 0;
    AffineTransform frameXf_;  // design points → framebuffer pixels
    float pixelsPerPoint_ = 1.0f;
    std::vector<SDL_Rect> shownRects_;  // what the window is shown of a frame
    std::vector<uint32_t> band_;        // rows of a packed picture being drawn
};
}  // namespace engine
