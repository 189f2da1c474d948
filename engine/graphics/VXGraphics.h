#pragma once

#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/ButtonRects.h"
#include "engine/graphics/Buttons.h"
#include "engine/graphics/DrawState.h"
#include "engine/graphics/EmitterList.h"
#include "engine/graphics/Language.h"
#include "engine/graphics/LobbyPanel.h"
#include "engine/graphics/Motion.h"
#include "engine/graphics/ParticleCache.h"
#include "engine/graphics/Scroll.h"
#include "engine/graphics/SheetCache.h"
#include "engine/graphics/Touch.h"
#include "engine/graphics/VXTicker.h"
#include "runtime/Geometry.h"
#include "runtime/scene/Nodes.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class VXInteger;
class WordTables;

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
    // The scene's program for a shader, so that a reader of the scene can tell what was drawn with it.
    rt::ProgramId programOf(Shader shader) const { return m_shaderPrograms[static_cast<std::size_t>(shader)]; }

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
    bool isStrDataLoaded() const;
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
    // The size of an untagged text when it wraps at the current line width.
    rt::Size getWrappedStringSize(std::string_view text);
    // The size at font size 1, taking the text as it stands.
    rt::Size getNaturalStringSize(std::string_view text);
    // The size of the frame's nth label as it was last laid out.
    rt::Size getStringSize(int label) const;

    // Numbers put together from the frames of an animation's row (draw/Numbers.cpp)

    // For a spacing, height, frame or count that is not given. Without spacing and height the glyphs are measured.
    static constexpr int unset = -1;

    // Draws the value's display text, unit letters included, and returns its width.
    int drawNumberUnit(float x, float y, const VXInteger* value, Align align, VXAnimationInfo* ani, int row);
    // The size that drawNumberUnit gives the value at the current animation size.
    rt::Size measureNumberUnit(const VXInteger& value, VXAnimationInfo* ani, int row);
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
    // Reads a loaded sheet again for one of its separate images. The sheet keeps its scale.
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

    // Animations (animation/Loading.cpp). Every operation takes a null or freed animation, and does nothing with it.
    // Asking a loaded one for a row, frame or object that it lacks is a content miss; `VXAnimationInfo::hasRow` and
    // its like ask quietly.

    // One more holder of the animation with this name, read from its file if need be. Null when that fails.
    VXAnimationInfo* loadAniData(std::string_view name, float scale, bool loadSubs = true, bool recode = false,
                                 bool loadSheets = true);
    bool loadAniData(VXAnimationInfo* slot, std::string_view name, float scale, bool loadSubs = true,
                     bool recode = false, bool loadSheets = true);
    VXAnimationInfo* findAnimation(std::string_view name) { return m_animations.find(name); }
    int findAnimationIdx(std::string_view name) const { return m_animations.indexOf(name); }
    void increaseAniLoadCount(VXAnimationInfo* ani);
    // One holder fewer. `force` frees it, and what it names, from under every other holder too.
    void freeAniData(VXAnimationInfo* ani, bool force = false);
    // One holder fewer of each.
    void releaseAllAnimation() { m_animations.releaseAll(); }
    // Nothing frees a locked animation, its sheets or its sub-animations.
    void lockAni(VXAnimationInfo* ani, bool lock = true);
    // Whether they are the same, or share a sub-animation.
    bool isInAni(const VXAnimationInfo* a, const VXAnimationInfo* b);
    // After an edit of a key-frame row. Returns the row's length in milliseconds.
    float calTimeLine(VXAnimationInfo* ani, int row);
    void calTimeLineOneKeyFrame(VXAnimationInfo* ani, int row, int frame);

    // Playing and drawing animations (animation/Drawing.cpp)

    void resetTicker(VXTicker* ticker, int loopLimit = VXTicker::endless) { ticker->reset(loopLimit); }
    void setTickerSpeed(VXTicker* ticker, float speed) { ticker->setSpeed(speed); }
    // Stored only.
    void setAniParts(int index, int value);

    // Advances the ticker, seen or not, and draws its frame. True when a loop ended, or there is no such row.
    bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw = true);
    bool drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw = true);
    bool drawAniCenter(VXAnimationInfo* ani, int row, VXTicker* ticker);
    // Backwards, one tick per call. True when the first frame has been shown.
    bool drawAniReverce(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker);

    // These do not advance the row. Particles and linked sub-animations show only with a ticker.
    void drawAniOneFrame(VXAnimationInfo* ani, float x, float y, int row, int frame, VXTicker* ticker = nullptr);
    void drawAniOneFrame(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, VXTicker* ticker = nullptr);
    void drawAniOneFrameCenter(VXAnimationInfo* ani, int row, int frame, VXTicker* ticker = nullptr);
    void drawAniOneObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                       VXTicker* ticker = nullptr);
    void drawAniOneObj(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                       VXTicker* ticker = nullptr);
    void drawAniOneObjCenter(VXAnimationInfo* ani, int row, int frame, int object, VXTicker* ticker = nullptr);
    // Covers the screen with the image of the frame's first object.
    void drawAniOneTiledLayer(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame);

    // Tickers have no trails: these five have no effect.
    void addTailInTicker(VXTicker*, rt::Vec2, int, float, float, float) {}
    void removeTailInTicker(VXTicker*) {}
    void renderTailInTicker(VXTicker*) {}
    void updateTailInTicker(VXTicker*, rt::Vec2, rt::Vec2, bool) {}
    bool isExpiredTailInTicker(const VXTicker*) const { return false; }

    // One text object showing a value (animation/TextObjects.cpp). An empty text shows the object's usual one.

    void drawAniOneObjStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, std::string_view text,
                          VXTicker* ticker = nullptr);
    void drawAniOneObjStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, std::string_view text,
                          VXTicker* ticker = nullptr);
    void drawAniOneObjStrCenter(VXAnimationInfo* ani, int row, int frame, int object, std::string_view text,
                                VXTicker* ticker = nullptr);
    void drawAniOneObjInt(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                          VXTicker* ticker = nullptr);
    void drawAniOneObjInt(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, int value,
                          VXTicker* ticker = nullptr);
    void drawAniOneObjIntCenter(VXAnimationInfo* ani, int row, int frame, int object, int value,
                                VXTicker* ticker = nullptr);
    void drawAniOneObjFloat(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, float value,
                            VXTicker* ticker = nullptr);
    void drawAniOneObjFloat(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, float value,
                            VXTicker* ticker = nullptr);
    void drawAniOneObjFloatCenter(VXAnimationInfo* ani, int row, int frame, int object, float value,
                                  VXTicker* ticker = nullptr);
    // These put the value into the object's own text, in place of its first "%s", "%d" or "%f".
    void drawAniOneObjStrUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                   std::string_view text, VXTicker* ticker = nullptr);
    void drawAniOneObjStrUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object,
                                   std::string_view text, VXTicker* ticker = nullptr);
    void drawAniOneObjStrUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object, std::string_view text,
                                         VXTicker* ticker = nullptr);
    void drawAniOneObjIntUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, int value,
                                   VXTicker* ticker = nullptr);
    void drawAniOneObjIntUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, int value,
                                   VXTicker* ticker = nullptr);
    void drawAniOneObjIntUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object, int value,
                                         VXTicker* ticker = nullptr);
    void drawAniOneObjFloatUseAniStr(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                     float value, VXTicker* ticker = nullptr);
    void drawAniOneObjFloatUseAniStr(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, float value,
                                     VXTicker* ticker = nullptr);
    void drawAniOneObjFloatUseAniStrCenter(VXAnimationInfo* ani, int row, int frame, int object, float value,
                                           VXTicker* ticker = nullptr);

    // The single steps of drawing key frames and linked sub-animations (animation/Steps.cpp)

    // Computes the current pose of an object and its children at a time in milliseconds.
    void preCalLinkedOneObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, float time,
                            bool absolute);
    void preCalLinkedAllObj(VXAnimationInfo* ani, float x, float y, int row, int frame, SUBANITICKER* state,
                            bool absolute);
    void preSubCalLinkedAllObj(VXAnimationInfo* ani, float x, float y, int row, int frame, SUBSUBANITICKER* state,
                               bool absolute);
    void drawOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object, VXTicker* ticker);
    void drawLinkedGID(const VXGid* sheet, const VXAniObjInfo& object, float x, float y) {
        addVertices(sheet, object, x, y, true);
    }
    void drawSubAni(VXAnimationInfo* ani, float x, float y, float offsetX, float offsetY, int row, SUBANITICKER* state);
    void drawAniOneFrameSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, SUBANITICKER* state);
    void drawAniOneObjSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                             SUBANITICKER* state);
    void drawSubOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                             SUBANITICKER* state);
    void drawSubSubAni(VXAnimationInfo* ani, float x, float y, float offsetX, float offsetY, int row,
                       SUBSUBANITICKER* state);
    void drawAniOneFrameSubSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, SUBSUBANITICKER* state);
    void drawAniOneObjSubSubAni(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                SUBSUBANITICKER* state);
    void drawSubSubOneLinkedObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                                SUBSUBANITICKER* state);

    // Animations as data (animation/Queries.cpp). Frames are searched for areas, so a missing one is no content miss.

    static constexpr float noObjectPosition = -9999;
    static constexpr float noAreaValue = -1;

    // An object's stored offset times the animation size; never mirrored.
    float getObjX(const VXAnimationInfo* ani, int row, int frame, int object) const;
    float getObjY(const VXAnimationInfo* ani, int row, int frame, int object) const;
    // Where it lies when the frame is drawn at the point, or at the screen's centre.
    rt::Vec2 getObjPos(const VXAnimationInfo* ani, int row, int frame, int object, rt::Vec2 point) const;
    rt::Vec2 getObjPos(const VXAnimationInfo* ani, int row, int frame, int object) const;

    // The first area of a type, or an area by its index; null when there is none. The animation size is not applied.
    const HITRECT* getHitRect(const VXAnimationInfo* ani, int row, int frame, AreaType type = AreaType::Plain,
                              bool mirrored = false) const;
    // Mirrored while the animation flip is on; the last argument has no effect.
    const HITRECT* getHitRectByIdx(const VXAnimationInfo* ani, int row, int frame, int area, bool = false) const;
    // The same for an area that a layout cannot do without: a missing one is a content miss, and is empty.
    const HITRECT& requireHitRect(const VXAnimationInfo* ani, int row, int frame, int area = 0) const;
    const AREAINFO* getAreaByType(const VXAnimationInfo* ani, int row, int frame, AreaType type) const;
    const AREAINFO* getArea(const VXAnimationInfo* ani, int row, int frame, int area) const;
    // From the area's corners, times the animation size.
    float getAreaX(const VXAnimationInfo* ani, int row, int frame, int area) const;
    float getAreaY(const VXAnimationInfo* ani, int row, int frame, int area) const;
    float getAreaW(const VXAnimationInfo* ani, int row, int frame, int area) const;
    float getAreaH(const VXAnimationInfo* ani, int row, int frame, int area) const;
    static void setAreaByScale(AREAINFO* area, float factor);

    // 0, and no content miss, for a frame that isn't there: a ticker may still hold a frame of its last row.
    int getFrameInfo(const VXAnimationInfo* ani, int row, int frame, FrameValue which) const;
    // The sum of the row's frame lengths, divided by the frame interval.
    float getAniPlayTime(const VXAnimationInfo* ani, int row) const;

    // For the object's next draw only.
    void setObjStr(VXAnimationInfo* ani, int row, int frame, int object, std::string_view text);
    // For good, in every frame of the row.
    void setObjStrAllFrame(VXAnimationInfo* ani, int row, int object, std::string_view text);
    VXImage* getImage(const VXAnimationInfo* ani, int row, int frame, int object);
    VXImage* getImage(std::string_view sheet, int image);
    // Changes the row's swappable images only.
    void changeImageOneAnimation(VXAnimationInfo* ani, int row, int oldList, int newList, int oldItem, int newItem);
    void changeImageOneAnimationByObjIdx(VXAnimationInfo* ani, int row, int object, int item);

    // Buttons (input/ButtonForms.cpp). Each form draws a button, registers it for this frame and returns its record:
    // null when it is not touchable, buttons are on hold or the list is full. Points are cut to whole pixels.

    // Two frames of one row; the first area of the idle frame is what reacts.
    VXBUTTON* drawButton(VXAnimationInfo* ani, int row, int frame, int pressedFrame, rt::Vec2 point,
                         const Action& action = {}, const ButtonOptions& options = {});
    // The first frames of two rows.
    VXBUTTON* drawButton(VXAnimationInfo* ani, int row, int pressedRow, rt::Vec2 point, const Action& action = {},
                         const ButtonOptions& options = {});
    // A text in a filled box, centred on the point. Leaves the text colour as the current colour.
    VXBUTTON* drawButton(std::string_view text, const TextButtonStyle& style, rt::Vec2 point, const Action& action = {},
                         const ButtonOptions& options = {});
    VXBUTTON* drawButtonCenter(VXAnimationInfo* ani, int row, int frame, int pressedFrame,
                               const ButtonOptions& options = {});
    VXBUTTON* drawButtonCenter(VXAnimationInfo* ani, int row, int pressedRow, const ButtonOptions& options = {});
    // An invisible button over a rectangle, or over the first area of a frame.
    VXBUTTON* drawEmptyButton(const rt::Rect& area, const Action& action = {}, const ButtonOptions& options = {});
    VXBUTTON* drawEmptyButton(VXAnimationInfo* ani, int row, int frame, rt::Vec2 point, const Action& action = {},
                              const ButtonOptions& options = {});

    // The frame's buttons and the touch (input/Touches.cpp)

    // Forgets the buttons and the back action registered so far, so that only later ones react.
    void resetButton();
    // Has no effect.
    void resetButtonTicker() {}
    // While on hold no button registers or reacts, and no list scrolls.
    void buttonHold(bool on) { m_buttonHold = on; }
    // These three ignore a button that is not registered.
    void setButtonAction(VXBUTTON* button, const Action& action);
    void setButtonAction(int index, const Action& action) { setButtonAction(m_buttons.find(index), action); }
    void setButtonReleaseAction(VXBUTTON* button, const Action& action);
    void setBackButtonAction(const Action& action, bool enable = true);
    // Hands over the back action, which may be empty, and leaves none registered.
    Action takeBackButtonAction() { return std::exchange(m_backAction, {}); }

    void setTouchInfo(TouchKind kind, int x, int y);
    // Drops the recorded touch, so that it does not act on the next screen.
    void resetTouchInfo();
    // After all painting: tests the touch against the buttons, topmost first, and fires at most one.
    void getToucButtonIdx();
    // Whether a button without an action took a release: m_hitButtonIndex says which. No button reacts until asked.
    bool getTouchMenuWork();
    void setTouchMenuWork(bool taken) { m_touchMenuWork = taken; }

    // Named hit rectangles (input/ButtonRects.cpp). What is not found is null or BUTTONRECT::none.

    void setButtonRect(int id, float centerX, float centerY, float width, float height);
    void setButtonRectPos(int id, float centerX, float centerY);
    // Also sets its touch tag.
    BUTTONRECT* getButtonRect(int id, int tag);
    BUTTONRECT* getButtonRectByIdx(int index);
    void resetButtonRect();
    // A touch inside tags the rectangle, even when the tutorial's focus then refuses the hit.
    bool getButtonHit(int id, int touch, float x, float y);
    // The id of the rectangle that this touch had pressed; clears its tag.
    int getButtonReleaseTypeByTouchIdx(int touch);
    int checkButtonHit(float x, float y) const;

    // Scroll lists (input/Scrolling.cpp)

    // Clears the whole record, its view too. The list slides in from 0 unless the owner sets `shown`.
    void setScroll(SCROLL* list, const ScrollLayout& layout);
    // Where a drag must begin to move the lists of the first area, and of the second.
    void setScrollRect(float x, float y, float width, float height) { m_drag.areas.first = {x, y, width, height}; }
    void setScrollRect(const rt::Rect& area) { m_drag.areas.first = area; }
    void setScrollRect2(float x, float y, float width, float height) { m_drag.areas.second = {x, y, width, height}; }
    void setScrollRect2(const rt::Rect& area) { m_drag.areas.second = area; }
    void saveScroll() { m_drag.savedAreas = m_drag.areas; }
    void recoverScroll();

    // Once a frame for each list: advances it and returns where item 0 is drawn. An inactive list only eases.
    int getScrollPos(SCROLL* list, bool active = true, ScrollArea area = ScrollArea::First);
    int getScrollPosX(SCROLL* list, bool active = true, ScrollArea area = ScrollArea::First);
    // The centre of an item.
    int getScrollMenuPos(const SCROLL* list, int item) const;
    int getScrollMenuPos(const SCROLL* list, int item, float base, float size, float gap) const;
    // The list eases until this item is the first shown.
    void setScrollMenuPos(SCROLL* list, int item);
    void setBackMove(SCROLL* list, int position);
    int getScrollTotalMenu(const SCROLL* list) const { return list->count; }
    int getScrollMenuIdx(const SCROLL* list) const;
    // 0 at the top, 1 at the end.
    float getScrollBarPos(const SCROLL* list) const;

    void onScroll(rt::Vec2 start, rt::Vec2 current);
    void onScroll(float x, float y) { onScroll(m_touch.point, {x, y}); }
    void onFling(float elapsedMs);
    // Ends the drag; a fling goes on.
    void resetScroll();
    void resetScrollVelocity() { m_drag.velocity = {}; }

    // Motion records (Motion.cpp), each stepped once a frame

    void setBounce(BOUNCE* bounce, float amplitude, float step) const;
    // True when the bounce is over.
    bool bounceProc(BOUNCE* bounce) const;
    void setMovingPopup(MOVINGPOPUP* popup, float start, float target, float speed, float amplitudeFactor,
                        float stepFactor, MOVINGPOPUP::Mode mode) const;
    void setMovingPopup2(MOVINGPOPUP* popup, float from, float to, float speed) const;
    // These two return the position to draw.
    float movingPopupProc(MOVINGPOPUP* popup) const;
    float movingPopupProc2(MOVINGPOPUP* popup) const;

    // The screen

    float m_width = 0;
    float m_height = 0;
    float m_centerX = 0;
    float m_centerY = 0;
    static constexpr int anchorCount = 5;
    // [0] is the centre; the others lie beside it on screens wider than 1024.
    std::array<rt::Vec2, anchorCount> m_anchorX{};
    float m_cullLimit = 0;         // key-frame rows further out than this are not drawn
    float m_scale = 1;             // pixels for each pixel of the 720 × 1280 design
    float m_bottomPanelHeight = 0; // where the lobby's panel begins: the height of the battle band above it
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

    rt::Scene* m_layer = nullptr;
    int m_drawOrder = 0; // whoever adds to the layer directly takes a place too
    int m_spriteCount = 0;
    int m_labelCount = 0;
    int m_shapeCount = 0;
    int m_lastSpriteCount = 0;
    int m_lastLabelCount = 0;
    int m_lastShapeCount = 0;
    // Texts laid out anew since the start; a text that stays the same is laid out once.
    std::uint64_t textsSet() const;
    // Particle emitters started since the start. Each has a system of its own.
    std::uint64_t m_emittersStarted = 0;

    // What is loaded, and what the screens share

    Language m_language = Language::English;
    SheetCache m_sheets;
    ParticleCache m_particles;
    AnimationCache m_animations{m_sheets, m_particles};
    LobbyPanel m_lobbyPanel;
    const rt::Vec2& m_lobbyPanelY = m_lobbyPanel.position();

    // Buttons, touches and scrolling

    ButtonList m_buttons;
    ButtonRectTable m_buttonRects;
    Action m_backAction;
    bool m_buttonHold = false;
    TouchRecord m_touch;
    rt::Vec2 m_hitPoint;             // what buttons are tested against; the shell writes it
    int m_hitButtonIndex = noButton; // the button that took the last press or release
    bool m_touchMenuWork = false;
    TutorialFocus m_tutorialFocus;
    bool m_tutorialFocusHit = false;
    ScrollDrag m_drag;
    VXAnimationInfo* m_commonUiAni = nullptr; // has the notice marker

private:
    static constexpr int defaultFrameRate = 30;
    static constexpr std::size_t shaderCount = 4;

    void setUp(int width, int height, float designWidth);
    void measureScreen(int width, int height, float designWidth);
    void loadShaders();
    void restoreLanguage();

    // The scene counts y from the bottom.
    rt::Vec2 toScene(float x, float y) const { return {x, m_height - y}; }
    bool canDrawSprite() const { return m_drawEnabled && m_layer && m_spriteCount < maxSprites; }
    void submit(const rt::Sprite& sprite);
    void submit(const rt::Label& label);
    void submit(rt::ShapeKind kind, std::span<const rt::Vec2> points);
    void applyPendingClip();
    void uploadTextures(const VXGid* sheet);
    void submitImage(const VXGid& sheet, int index, rt::Sprite& sprite);

    bool canLayOutText() const { return m_font.size > 0 && m_typeface && m_layer && m_labelCount < maxLabels; }
    std::shared_ptr<const rt::TextLayout> layOut(std::string_view text, float lineWidth);
    rt::Size measure(std::string_view text);
    void drawLabel(const rt::TextLayout& layout, float x, float y);
    void drawPlainString(float x, float y, std::string_view text, Align align);
    void drawTaggedString(float x, float y, std::string_view text, Align align);

    rt::Rect m_engineClip; // from the bottom left
    bool m_clipPending = false;
    float m_contrast = 0;
    std::shared_ptr<rt::Texture> m_blankTexture;
    std::array<rt::ProgramId, shaderCount> m_shaderPrograms{};

    std::unique_ptr<rt::Font> m_typeface;
    std::array<rt::Size, maxLabels> m_labelSizes{};
    DrawColor m_colorBeforeTag;
    std::string m_untaggedText; // reused, so that tagged text does not allocate
    std::unique_ptr<WordTables> m_words;

    EmitterList m_emitters;

    static constexpr int aniPartCount = 64;
    std::array<int, aniPartCount> m_aniParts{};

    VXBUTTON* registerButton(const rt::Rect& area, ButtonKind kind, const Action& action, const ButtonOptions& options);
    void drawNoticeMarker(rt::Vec2 point);
    void pressButton(VXBUTTON& button, int index);
    void holdButton(const VXBUTTON& button, int index);
    // True when an action has taken the release.
    bool releaseButton(VXBUTTON& button, int index);
    // A list that moves fast takes the touch from its buttons.
    bool cancelTouchOnFastList(const VXBUTTON& button);
    void clearButtonHit();

    HoldRepeat m_holdRepeat;
};
