#pragma once

#include "engine/graphics/DrawState.h"
#include "engine/graphics/EmitterList.h"
#include "engine/graphics/Language.h"
#include "engine/graphics/LobbyPanel.h"
#include "engine/graphics/ParticleCache.h"
#include "engine/graphics/SheetCache.h"
#include "runtime/Geometry.h"
#include "runtime/scene/Nodes.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class VXExcel;
class VXInteger;
struct VXAnimationInfo;
struct VXAniObjInfo;

namespace rt {
class Font;
class Scene;
} // namespace rt

// The one drawing layer, in immediate mode: what is not drawn again is gone in the next frame, and later draws lie
// on top. Positions are design pixels from the top left. Colour, font, animation state and clip last until someone
// changes them, also across frames; ScopedState.h has the guards that put them back. Frame thread only.
class VXGraphics {
public:
    // What one frame can show; draws beyond that are dropped.
    static constexpr int maxSprites = 6000;
    static constexpr int maxLabels = 250;
    static constexpr int maxShapes = 50;

    // The first call sets the one object up for this screen. The third value has no effect.
    static VXGraphics* Instance(int width, int height, float, float designWidth);
    static VXGraphics* Instance();

    VXGraphics();
    VXGraphics(int width, int height, float designWidth);
    VXGraphics(const VXGraphics&) = delete;
    VXGraphics& operator=(const VXGraphics&) = delete;
    ~VXGraphics();

    // The frame (draw/Core.cpp)

    // Once, before the first draw.
    void setupArrays(rt::Scene& layer);
    // Ends the frame.
    void removeUnusedSprite();
    // While off, only lines and pie slices are drawn; animations still advance.
    void setDraw(bool on) { m_drawEnabled = on; }
    void setFrameRate(int fps) { m_frameInterval = 1.0f / static_cast<float>(fps); }
    void resetFrameRate() { setFrameRate(defaultFrameRate); }
    void setContrast(float contrast) { m_contrast = contrast; }
    // These three have no effect.
    void setBright(float) {}
    void setScreenSize(float) {}
    void checkLoadedRes() {}

    // What to subtract from x or y to align something of this size.
    static float GetHorAlign(float width, Align align);
    static float GetVerAlign(float height, Align align);

    // Shaders (draw/Shaders.cpp). An unknown shader leaves the node's program as it is, as does blur on a label.

    void setShader(rt::Sprite& sprite, Shader shader);
    void setFontShader(rt::Label& label, Shader shader);
    void graySprite(rt::Sprite* sprite);

    // Clipping (draw/Clip.cpp). A change reaches the screen with the next sprite or label.

    void setClip(float x, float y, float width, float height, bool remember);
    // Clips to what this rectangle and the current clip have in common.
    void setClip2(float x, float y, float width, float height);
    // Clips to the whole screen and remembers that.
    void reSetClip();
    // Returns to the remembered clip.
    void recoverClip();

    // Colour and animation state (draw/State.cpp)

    void setColor(int rgb);
    void setColor(int red, int green, int blue);
    void setColorF(float red, float green, float blue);
    void setARGB(std::uint32_t argb);
    void setAlpha(int alpha);
    void setAlphaF(float alpha);

    void setAniSize(float factor) { m_aniState.size = factor; }
    void setAniFlip(bool flip) { m_aniState.flip = flip; }
    void setAniRotate(float degrees) { m_aniState.rotation = degrees; }
    void setAniColor(int rgb);
    void setAniColor(int red, int green, int blue);
    void setAniColorF(float red, float green, float blue);
    void setAniShader(Shader shader) { m_aniState.shader = shader; }
    void setAniCostume(int costume) { m_aniState.costume = std::max(costume, 0); }
    void setAniPause(bool paused) { m_aniState.paused = paused; }
    bool getAniPause() const { return m_aniState.paused; }
    void setAniDelay(int ticks) { m_aniState.delay = ticks; }

    // Shapes in the current colour and alpha (draw/Shapes.cpp)

    void fillRect(float x, float y, float width, float height);
    void drawRect(float x, float y, float width, float height);
    // Lines are two pixels wide whatever the last argument says.
    void drawLine(float x1, float y1, float x2, float y2, float width = 0);
    // A pie slice from degree `first` to `last`, where 1 is straight up and they count counter-clockwise to 359.
    void fillArc(float x, float y, int first, int last, float scaleX, float scaleY);
    // These five draw nothing.
    void fillRectGradient(float, float, float, float, int, int) {}
    void drawArc(float, float, float) {}
    void fillRect(const rt::Vec2*, int) {}
    void fillArc2(float, float, float, float) {}
    void drawFillArrow(rt::Vec2, rt::Vec2, float, int, int) {}

    // Languages and string tables (draw/Strings.cpp)

    // Stores the choice, English for an unknown one. `loadStrData` then loads its texts.
    void setLanguage(Language language);
    void loadStrData();
    bool isStrDataLoaded() const { return m_stringsLoaded; }
    // Valid until the next `loadStrData`.
    const std::string& getStrData(int index) const;

    // Text in the current colour and alpha (draw/Text.cpp)

    void fntSetSize(float size) { m_font.size = size; }
    void fntSetLineWidth(float width) { m_font.lineWidth = width; }
    void fntSetOutLine(bool on, int rgb);
    void fntSetBOLD(bool bold) { m_font.bold = bold; }
    void fntSetRotate(int degrees) { m_font.rotation = degrees; }
    // Size 0, no outline; the line width stays.
    void fntReset();
    // Texts have no pages: these three have no effect.
    void fntSetStr(std::string_view) {}
    int fntGetLineCount(std::string_view) const { return 0; }
    int fntGetTotalPage() const { return 0; }

    // "<cRRGGBB>" and "</c>" colour a part of the text, which then never wraps. `large` is 3.5 times the font size.
    void drawString(float x, float y, std::string_view text, Align align, bool large = false,
                    const VXAnimationInfo* = nullptr);
    // One label, without markup, centred on x with its first line's middle at y. Returns its size.
    rt::Size drawTFTString(std::string_view text, float x, float y);
    // Scrolls a text that is wider than the box. True when it has gone by once, or stood for five seconds.
    bool drawMovingString(float x, float y, float width, std::string_view text, float& offset, Align align,
                          bool = false);
    // The size without wrapping and without tags.
    rt::Size getStringLen(std::string_view text, bool large = false);
    // The size at font size 1, taking the text as it stands.
    rt::Size getNaturalStringSize(std::string_view text);
    // The size of the frame's nth label as it was last laid out.
    rt::Size getStringSize(int label) const;

    // Numbers put together from the frames of an animation's row (draw/Numbers.cpp)

    // For a spacing, height, frame or count that is not given. Without spacing and height the glyphs are measured.
    static constexpr int unset = -1;

    // Draws the value's display text, unit letters included, and returns its width.
    int drawNumberUnit(float x, float y, const VXInteger* value, Align align, VXAnimationInfo* ani, int row);
    // From the left; returns the x of the first digit.
    int drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row, int spacing,
                   int height);
    // From the right: the frame `extra`, then `count` digits with the frame `separator` between groups of three, or
    // of `period`. Returns the x of the digits' right end.
    int drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row, int spacing,
                   int height, int separator, int extra, int count);
    int drawNumber(float x, float y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row, int spacing,
                   int height, int separator, int extra, int count, int period);
    // From the left, with `pad` after zeros that fill up to `count` digits; returns the x of the value's first digit.
    int drawNumberZeroBase(int x, int y, const VXInteger& value, Align align, VXAnimationInfo* ani, int row,
                           int spacing, int height, int count, bool pad);

    // Image sheets (draw/Sheets.cpp). Slots are those of `m_sheets`; `SheetCache::none` stands for no sheet.

    int loadGID(std::string_view name, float scale, bool loadImages);
    void loadGIDOneImage(std::string_view name, int index, float scale);
    int getGIDIdx(std::string_view name) const { return m_sheets.find(name); }
    int findEmptyGID() const { return m_sheets.findEmpty(); }
    void setAniGIDGroupID(VXAnimationInfo* ani, int index, std::string_view name);
    void setGidLock(std::string_view name, bool lock);
    // One holder fewer, or with `force` all of them. These four leave locked sheets alone.
    void freeGIDIdx(int slot, bool force);
    void freeGIDResID(std::string_view name);
    void freeGIDAll();
    void freeLockGIDAll();
    // These two free a sheet even when it is locked.
    void freeLockGIDIdx(int slot);
    void freeLockGIDResID(std::string_view name);

    // Images (draw/Images.cpp). A null sheet draws nothing.

    // An image with its pivot at (x, y), under the animation state except for rotation and costume.
    void addVertices(const VXGid* sheet, int image, float x, float y);
    // An image object of an animation drawn at (x, y); `linked` takes its interpolated values.
    void addVertices(const VXGid* sheet, const VXAniObjInfo& object, float x, float y, bool linked);
    void drawGID(const VXGid* sheet, int image, float x, float y) { addVertices(sheet, image, x, y); }
    void drawGID(const VXGid* sheet, const VXAniObjInfo& object, float x, float y) {
        addVertices(sheet, object, x, y, false);
    }

    // Particles (draw/Particles.cpp). Slots are those of `m_particles`.

    // Particle time runs this much faster than the frame time.
    static constexpr float particleTimeFactor = 5.0f;

    int loadParticleData(std::string_view name, float scale);
    void loadParticleData(VXParticleData* data, std::string_view name, float scale);
    void freeParticleData(VXParticleData* data);
    // No emitter while drawing is off, or from data that is null or could show nothing.
    EmitterHandle addParticleEmitter(const VXParticleData* data, float x, float y, float scale, bool mirror);
    // Null once it is released.
    VXParticleEmitter* findParticleEmitter(EmitterHandle emitter) const { return m_emitters.find(emitter); }
    // Not yet released.
    bool isParticleAlive(EmitterHandle emitter) const { return m_emitters.find(emitter) != nullptr; }
    // Not yet released, and still emitting or showing particles.
    bool getParticleAlive(EmitterHandle emitter) const;
    bool hasParticleEmitters() const { return !m_emitters.empty(); }
    void releaseParticleEmitter(EmitterHandle emitter) { m_emitters.release(emitter); }
    void releaseAllParticleEmitter() { m_emitters.releaseAll(); }
    // Advances by a frame time and draws; `offset` moves the live particles.
    void updateParticle(EmitterHandle emitter, float time, rt::Vec2 point, rt::Vec2 offset);
    void updateParticle(EmitterHandle emitter, float time);
    void setParticleOffSet(float x, float y) { m_particleOffset = {x, y}; }
    void setActiveParticle(EmitterHandle emitter, bool keep);
    // Whether it is kept or has particles; releases it otherwise.
    bool renderParticle(EmitterHandle emitter);
    // These two have no effect.
    void renderParticle() {}
    void setParticleData(EmitterHandle, const VXParticleData*, const rt::Texture*, float, float) {}

    // The lobby panel

    void initLobbyUIH() { m_lobbyPanel.init(m_centerX, m_height, m_bottomPanelHeight); }
    void doChangeLobbyUIH() { m_lobbyPanel.toggle(); }
    // Once a frame, by the screen that shows the panel. Returns how far it moved down.
    float procLobbyUIH() { return m_lobbyPanel.advance(m_frameTime); }

    // Animations: cache, playback, drawing and queries

    // Buttons, touches and scroll lists

    // The screen

    float m_width = 0;
    float m_height = 0;
    float m_centerX = 0;
    float m_centerY = 0;
    std::array<rt::Vec2, 5> m_anchorX{}; // [0] is the centre; the others lie beside it on screens wider than 1024
    float m_cullLimit = 0;               // key-frame rows further out than this are not drawn
    float m_scale = 1;                   // pixels for each pixel of the 720 × 1280 design
    float m_bottomPanelHeight = 0;       // where the lobby's panel begins: the height of the battle band above it
    float m_bottomPanelHalfHeight = 0;
    bool m_isWide = false;
    float m_pressOffset = 0; // how far a pressed button sinks

    // Time

    float m_deltaTime = 0; // seconds; 0 for the rest of a frame in which an animation file was read
    float m_frameTime = 0; // seconds
    float m_speedFactor = 1;
    float m_lobbySpeedFactor = 1;
    float m_frameInterval = 1.0f / defaultFrameRate;

    // Per-draw state

    DrawColor m_color;
    DrawAlpha m_alpha;
    FontState m_font;
    AniState m_aniState;
    ClipEdges m_clip;
    rt::Rect m_savedClip;
    rt::Vec2 m_particleOffset;
    bool m_drawEnabled = true;

    // What this frame and the last have drawn

    int m_drawOrder = 0; // whoever adds to the scene directly takes a place too
    int m_spriteCount = 0;
    int m_labelCount = 0;
    int m_shapeCount = 0;
    int m_lastSpriteCount = 0;
    int m_lastLabelCount = 0;
    int m_lastShapeCount = 0;

    // What is loaded, and what the screens share

    Language m_language = Language::English;
    SheetCache m_sheets;
    ParticleCache m_particles;
    LobbyPanel m_lobbyPanel;
    const rt::Vec2& m_lobbyPanelY = m_lobbyPanel.position();

    // Animation fields

    // Input fields

private:
    static constexpr int defaultFrameRate = 30;
    static constexpr std::size_t shaderCount = 4;

    void setUp(int width, int height, float designWidth);
    void measureScreen(int width, int height, float designWidth);
    void loadShaders();
    void loadWords();

    // The scene counts y from the bottom.
    rt::Vec2 toScene(float x, float y) const { return {x, m_height - y}; }
    bool canDrawSprite() const { return m_drawEnabled && m_layer && m_spriteCount < maxSprites; }
    void submit(const rt::Sprite& sprite);
    void submit(const rt::Label& label);
    void submit(rt::ShapeKind kind, std::span<const rt::Vec2> points);
    void applyPendingClip();
    void submitImage(const VXGid& sheet, int index, rt::Sprite& sprite);

    bool canLayOutText() const { return m_font.size > 0 && m_typeface && m_labelCount < maxLabels; }
    const rt::TextLayout& layOut(std::string_view text, float lineWidth);
    rt::Size measure(std::string_view text);
    void drawLabel(const rt::TextLayout& layout, float x, float y);
    void drawPlainString(float x, float y, std::string_view text, Align align);
    void drawTaggedString(float x, float y, std::string_view text, Align align);

    rt::Scene* m_layer = nullptr;
    rt::Rect m_engineClip; // from the bottom left
    bool m_clipPending = false;
    float m_contrast = 0;
    std::shared_ptr<rt::Texture> m_blankTexture;
    std::array<rt::ProgramId, shaderCount> m_shaderPrograms{};

    rt::Font* m_typeface = nullptr;
    std::array<rt::Size, maxLabels> m_labelSizes{};
    DrawColor m_colorBeforeTag;
    std::string m_untaggedText; // reused, so that tagged text does not allocate

    std::unique_ptr<VXExcel> m_strings;
    std::unique_ptr<VXExcel> m_unitWords;
    bool m_stringsLoaded = false;

    EmitterList m_emitters;

    // Animation internals

    // Input internals
};
