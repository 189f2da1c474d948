/*
 * Draws single objects: drawObject drops what the level or the visibility rules out, sends images
 * straight to addVertices and hands the other kinds, with their parameter record, to methods of
 * their own. The placement decides whether stored or current poses are read. Nested frames and
 * linked sub-animations change the shared animation state under scoped guards and then go back
 * into the row code, which calls drawObject again for the objects inside.
 */
#include "engine/graphics/animation/Painter.h"

#include "engine/graphics/ScopedState.h"

#include <array>

namespace ani {
namespace {

const AniPose& poseOf(const Placement& at, const VXAniObjInfo& object) {
    return at.posed ? object.current : object.stored;
}

// A top-level frame-by-frame row skips hidden particle objects; everywhere else they only stop emitting.
bool emitsWhileVisible(const Placement& at) {
    return at.posed || at.level != Level::Instance;
}

bool isDrawn(const Placement& at, const VXAniObjInfo& object) {
    const bool nests = object.kind == AniObjKind::NestedFrame || object.kind == AniObjKind::Linked;
    // The third level is the deepest: whatever would open another animation is dropped here, so a
    // link that leads back to its own animation ends after two steps.
    if (at.level == Level::SubSub && (nests || object.kind == AniObjKind::Particle))
        return false;
    if (object.visible)
        return true;
    if (object.kind == AniObjKind::Particle)
        return emitsWhileVisible(at);
    // The frame-by-frame rows of linked sub-animations show their hidden images, texts and shapes.
    return !at.posed && at.level != Level::Instance && !nests;
}

Align alignmentOf(const ANIPARAM& param) {
    constexpr std::array alignments{Align::Center, Align::MiddleLeft, Align::MiddleRight};
    return param.alignment >= 0 && param.alignment < std::ssize(alignments) ? alignments[param.alignment]
                                                                            : Align::TopLeft;
}

template <std::size_t Count>
int slotOf(const std::array<int, Count>& slots, int list) {
    // The cast makes a negative list a huge number, so one comparison covers both ends: with 10
    // slots, -1 and 10 both give noAniIndex.
    return static_cast<std::size_t>(list) < Count ? slots[list] : noAniIndex;
}

void setColor(VXGraphics& g, AniTint tint) {
    g.setColor(colorByte(tint.red), colorByte(tint.green), colorByte(tint.blue));
}

void setTint(VXGraphics& g, AniTint tint) {
    g.setAniColorF(tint.red, tint.green, tint.blue);
}

} // namespace

// The game rewrites objects of loaded animations, so their indices are checked here and not at load.
void Painter::drawObject(const Placement& at, VXAniObjInfo& object) {
    if (!isDrawn(at, object))
        return;
    if (object.isImage()) {
        g.addVertices(sheetOf(at.ani, object), object, at.origin.x, at.origin.y, at.posed);
        return;
    }
    const ANIPARAM* param = at.ani.findParam(object.param);
    if (!param)
        return;
    switch (object.kind) {
    case AniObjKind::NestedFrame: drawNestedFrame(at, object, *param); break;
    case AniObjKind::Linked: drawLinked(at, object, *param); break;
    case AniObjKind::Text: drawText(at, object, *param); break;
    case AniObjKind::Particle: drawParticles(at, object, *param); break;
    case AniObjKind::Outline:
    case AniObjKind::Line: drawStroke(at, object, *param); break;
    case AniObjKind::FilledRect: drawFilledRect(at, object, *param); break;
    default: break;
    }
}

VXGid* Painter::sheetOf(const VXAnimationInfo& ani, const VXAniObjInfo& object) const {
    return g.m_sheets.at(slotOf(ani.sheetSlots, object.list));
}

VXAnimationInfo* Painter::subAnimationOf(const VXAnimationInfo& ani, const VXAniObjInfo& object) const {
    return g.m_animations.at(slotOf(ani.subSlots, object.list));
}

VXAnimationInfo* Painter::enterSubAnimation(const Placement& at, const VXAniObjInfo& object) {
    // Depth ends a chain of nested frames and the count caps the total: a frame holding ten copies
    // of itself would reach 100 million draws by the eighth level. Linked sub-animations use up
    // the count but add no depth.
    if (m_depth >= maxDepth || m_nestedDraws >= maxNestedDraws)
        return nullptr;
    ++m_nestedDraws;
    return subAnimationOf(at.ani, object);
}

// A stored offset is not mirrored; a current one has size, flip and rotation in it already.
rt::Vec2 Painter::offsetOf(const Placement& at, const VXAniObjInfo& object) const {
    return at.posed ? object.current.position : object.stored.position * g.m_aniState.size;
}

// What nested frames and linked sub-animations both take from their object.
void Painter::inherit(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    if (at.posed && param.costume() != 0)
        g.setAniCostume(param.costume());
    // Two mirrorings cancel out: a mirrored object in a flipped animation faces the unflipped way.
    g.setAniFlip(g.m_aniState.flip != object.mirrorX);
}

void Painter::drawNestedFrame(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    VXAnimationInfo* sub = enterSubAnimation(at, object);
    if (!sub)
        return;
    const ScopedValue deeper(m_depth, m_depth + 1);
    const ScopedAniState state(&g);
    const AniPose& pose = poseOf(at, object);
    const ScopedAlpha replaced(&g, pose.alpha);
    // Taken before the size is changed below, since a stored offset is multiplied by the size of
    // the outer animation.
    rt::Vec2 offset = offsetOf(at, object);
    inherit(at, object, param);

    const bool topLevel = at.level == Level::Instance;
    // On a top-level key-frame row the object's scale replaces the animation size, elsewhere it
    // multiplies it: size 2 and scale 0.5 give 0.5 here and 1 in the other branch.
    if (topLevel && at.posed) {
        g.setAniSize(pose.scale.x);
        setTint(g, pose.tint);
    } else {
        g.setAniSize(g.m_aniState.size * pose.scale.x);
    }
    // Only a top-level frame-by-frame row lends its ticker. Without one, showFrame draws from the
    // stored poses, and linked and particle objects inside the frame are left out.
    const bool sharesTicker = topLevel && !at.posed;
    if (sharesTicker && g.m_aniState.flip)
        offset.x = -offset.x;
    // The item packs both numbers as row * nestedFramesPerRow + frame.
    showFrame(sub, at.origin + offset, object.item / VXAnimationInfo::nestedFramesPerRow,
              object.item % VXAnimationInfo::nestedFramesPerRow, sharesTicker ? at.ticker : nullptr);
}

void Painter::drawLinked(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    VXAnimationInfo* sub = at.ticker ? enterSubAnimation(at, object) : nullptr;
    if (!sub)
        return;
    const ScopedAniState state(&g);
    const ScopedAlpha alpha(&g);
    const rt::Vec2 offset = offsetOf(at, object);
    inherit(at, object, param);
    setTint(g, poseOf(at, object).tint);

    const bool topLevel = at.level == Level::Instance;
    if (topLevel && !at.posed) {
        g.setAniSize(g.m_aniState.size * object.stored.scale.x);
        // Multiplied here, so 0.5 on 0.5 gives 0.25; in the other branch the current alpha
        // replaces the one in force.
        g.setAlphaF(g.m_alpha.value * object.stored.alpha);
    } else {
        g.setAniSize(g.m_aniState.size * object.current.scale.x);
        g.setAlphaF(object.current.alpha);
        g.setAniRotate(object.current.rotation);
    }
    // The clock lives in the parent's ticker, so the sub-animation goes on from where the last
    // draw left it.
    VXTicker& clock = at.ticker->subState(object.subStateSlot);
    clock.loopLimit = param.loopLimit();
    playSubRow(sub, at.origin, offset, object.item, clock, topLevel ? Level::Sub : Level::SubSub);
}

// The colour and the font size stay in force afterwards.
void Painter::drawText(const Placement& at, VXAniObjInfo& object, const ANIPARAM& param) {
    g.fntSetSize(param.x / naturalTextSize * (object.largeText ? object.stored.scale.x : 1) * g.m_aniState.size);
    setColor(g, poseOf(at, object).tint);
    const ScopedAlpha alpha(&g);
    if (at.posed)
        g.setAlphaF(g.m_alpha.value * object.current.alpha);

    // The text for one draw wins, then the numbered string if the string data is loaded, then the
    // object's own text.
    std::string_view text = object.oneDrawText;
    if (text.empty())
        text = param.stringNumber() >= 0 && g.isStrDataLoaded() ? g.getStrData(param.stringNumber()) : object.text;
    // A text's width grows in step with the font size, so one step brings a wide text to the fit.
    if (const float fit = g.m_aniState.textFit * g.m_aniState.size; fit > 0) {
        // With a fit of 150, a text 200 wide at font size 20 is drawn at size 15.
        if (const float width = g.getStringLen(text, object.largeText).width; width > fit)
            g.fntSetSize(g.m_font.size * fit / width);
    }
    const rt::Vec2 point = at.origin + offsetOf(at, object);
    g.drawString(point.x, point.y, text, alignmentOf(param), object.largeText, &at.ani);
    // Cleared only after the draw, because `text` may still look into it. A hidden object keeps
    // its text until it is drawn.
    object.oneDrawText.clear();
}

void Painter::drawParticles(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    // Without a ticker nothing would ever release the emitter.
    if (!at.ticker || object.particleOrdinal >= EmitterSlots::capacity)
        return;
    const AniPose& pose = poseOf(at, object);
    const bool flip = g.m_aniState.flip;
    EmitterHandle& handle = at.ticker->emitters[object.particleOrdinal];
    VXParticleEmitter* emitter = g.findParticleEmitter(handle);
    if (!emitter) {
        const rt::Vec2 start = at.origin + offsetOf(at, object);
        handle = g.addParticleEmitter(g.m_particles.at(object.item), start.x, start.y, 1, at.posed && flip);
        emitter = g.findParticleEmitter(handle);
        if (!emitter)
            return;
        // Tint and alpha go in once, at creation; later changes of the pose reach a running
        // emitter only through its size and place.
        emitter->multiplyColors(pose.tint, pose.alpha);
    }
    emitter->setSize(pose.scale.x * g.m_aniState.size);
    if (emitsWhileVisible(at))
        emitter->setAddParticle(object.visible);

    // A current position was flipped when it was posed; mirroring it again would undo that.
    const bool mirrored = flip && !at.posed;
    const rt::Vec2 point = at.origin + rt::Vec2{mirrored ? -pose.position.x : pose.position.x, pose.position.y};
    rt::Vec2 shift = g.m_particleOffset;
    if (param.follows())
        shift = at.posed ? rt::Vec2{} : shift + point;
    const ScopedFlip turned(&g, flip != (at.posed && object.mirrorX));
    g.updateParticle(handle, g.m_deltaTime, point, shift);
}

// Outlines and lines ignore the animation size and the key frames.
void Painter::drawStroke(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    const ScopedAlpha alpha(&g);
    g.setARGB(param.color);
    const rt::Vec2 from = at.origin + object.stored.position;
    if (object.kind == AniObjKind::Outline)
        g.drawRect(from.x, from.y, param.x, param.y);
    else
        g.drawLine(from.x, from.y, at.origin.x + param.x, at.origin.y + param.y);
}

void Painter::drawFilledRect(const Placement& at, const VXAniObjInfo& object, const ANIPARAM& param) {
    const ScopedAlpha alpha(&g, g.m_alpha.value * object.stored.alpha);
    const float size = g.m_aniState.size;
    const rt::Vec2 corner = at.origin + object.stored.position * size;
    setColor(g, object.stored.tint);
    g.fillRect(corner.x, corner.y, size * param.x, size * param.y);
}

} // namespace ani
