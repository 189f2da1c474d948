/*
 * Plays the spoken lines of a script in a box at the screen's lower edge, and shows short
 * captions. drawDialogue() advances BoxPhase as it draws: the box opens and types a line, then a
 * tap completes the line, takes the next, changes the speaker or closes the box. m_row is the next
 * row to read, since takeLine() moves it on once a line is loaded. m_side and m_speaker belong to
 * the loaded line, m_shownSide and m_shownSpeaker to the box on screen, and openBox() brings them
 * together. The caption has its own ticker and flags but shares m_text with the box.
 */
#include "Game/battle/DialogueManager.h"

#include "Game/battle/dialogue/Stagehand.h"
#include "content/art/dialogue/box.h"
#include "content/art/dialogue/pointers.h"
#include "content/tables/tutorial.h"
#include "engine/graphics/ScopedState.h"

using namespace stagehand;

namespace {

namespace box = art::dialogue;

constexpr float boxDarkness = 0.3f;
constexpr float boxFadeSpeed = 1;
constexpr float secondsBeforeTap = 0.5f;
constexpr float lineOverhang = 100; // lines wrap only beyond the screen, so scripts break their own
constexpr float captionWidth = 480;

// Measured from the lower right corner, before scaling.
constexpr rt::Vec2 arrowInset{70, 460};

// A row of the box animation and the object in it that stands for the face; linkFace() points
// these objects at the speaker.
struct FaceRow {
    int row;
    int face;
};

constexpr std::array faceRows{FaceRow{box::opening::row, box::opening::face}, FaceRow{box::open::row, box::open::face},
                              FaceRow{box::closing::row, box::closing::face}};

// Where the UTF-8 character that starts at the position ends.
int endOfCharacter(std::string_view text, int position) {
    // In UTF-8, a byte whose two top bits are 10 continues a character. For a two-byte letter at 0
    // the loop goes to 1, finds such a byte and stops at 2.
    constexpr unsigned char kindBits = 0xC0;
    constexpr unsigned char continuation = 0x80;
    const int length = static_cast<int>(text.size());
    do
        ++position;
    while (position < length && (static_cast<unsigned char>(text[position]) & kindBits) == continuation);
    // From the end of the text the loop steps one too far; cutting back to the length lets a fully
    // typed line stay as it is.
    return std::min(position, length);
}

} // namespace

// True once the dialogue is over: when the closing row has played, or at once if the script has no
// row left.
bool DialogueManager::drawDialogue() {
    const ScopedAniSize natural(m_graphics, 1);
    const ScopedLineWidth wide(m_graphics, m_graphics->m_width + lineOverhang * m_graphics->m_scale);
    drawFade();

    switch (m_step.as<BoxPhase>()) {
    case BoxPhase::Begin:
        if (m_row >= m_scriptTable.m_rows)
            return true;
        setFade(FadeMode::Darken, boxDarkness, boxFadeSpeed);
        openBox();
        break;
    case BoxPhase::Opening:
        if (drawBoxRow(box::opening::row, m_ticker[boxTicker])) {
            m_step = BoxPhase::Typing;
            // Set when the box opens and not for each line, so further lines of the same speaker
            // can be tapped without the wait.
            m_timer = secondsBeforeTap;
            rewindBox();
            m_graphics->resetTouchInfo();
        }
        break;
    case BoxPhase::Typing: drawTyping(); break;
    case BoxPhase::Closing: {
        const bool closed = drawBoxRow(box::closing::row, m_ticker[boxTicker]);
        drawLine(box::fadingLine::row, m_ticker[loopTicker]);
        return closed;
    }
    case BoxPhase::ChangingSpeaker: {
        // Still drawn on the old speaker's side, because m_shownSide changes only in the openBox()
        // below.
        const bool closed = drawBoxRow(box::closing::row, m_ticker[boxTicker]);
        drawAni(m_dialogueAni, 0, m_graphics->m_height, box::speakerChange::row, &m_ticker[loopTicker]);
        if (closed)
            openBox();
        break;
    }
    }
    return false;
}

// boxTicker runs once, so that the opening and closing rows can report their end; loopTicker
// repeats, for what stays on screen.
void DialogueManager::rewindBox() {
    m_ticker[boxTicker].reset(VXTicker::once);
    m_ticker[loopTicker].reset(VXTicker::endless);
}

void DialogueManager::openBox() {
    m_step = BoxPhase::Opening;
    rewindBox();
    // Must come before the two copies, as it reads the new side and speaker from the script.
    takeLine();
    m_shownSide = m_side;
    m_shownSpeaker = m_speaker;
}

void DialogueManager::takeLine() {
    setSpeaker();
    ++m_row;
}

void DialogueManager::closeBox() {
    m_step = BoxPhase::Closing;
    rewindBox();
    setFade(FadeMode::Clear, 0, fadeOutSpeed);
}

// True when the row has played. The box of the right side is the left one's mirror image.
bool DialogueManager::drawBoxRow(int row, VXTicker& ticker) {
    const bool mirrored = m_shownSide != 0;
    const rt::Vec2 origin{mirrored ? m_graphics->m_width : 0, m_graphics->m_height};
    // The skeleton is drawn outside the flip, so its offset is mirrored by hand: an offset of 120
    // on a screen 1280 wide gives x 120 on the left and 1160 on the right. Being drawn first, it
    // lies behind the box.
    if (m_faceSkeletonShown) {
        const rt::Vec2 offset = m_graphics->getObjPos(m_dialogueAni, box::open::row, 0, box::open::face, {});
        m_faceSkeleton.draw(origin + rt::Vec2{mirrored ? -offset.x : offset.x, offset.y}, mirrored);
    }
    const ScopedFlip side(m_graphics, mirrored);
    return drawAni(m_dialogueAni, origin, row, &ticker);
}

void DialogueManager::drawLine(int row, VXTicker& ticker) {
    static_assert(box::typedLine::line == box::fadingLine::line);
    // m_typed counts bytes but stands on a character boundary, so the cut does not split a
    // character.
    m_graphics->setObjStrAllFrame(m_dialogueAni, row, box::typedLine::line,
                                  std::string_view(m_text).substr(0, m_typed));
    drawAni(m_dialogueAni, 0, m_graphics->m_height, row, &ticker);
}

void DialogueManager::drawTyping() {
    // One character per call, so the typing speed follows the frame rate.
    m_typed = endOfCharacter(m_text, m_typed);
    drawBoxRow(box::open::row, m_ticker[loopTicker]);
    drawLine(box::typedLine::row, m_ticker[boxTicker]);

    if ((m_timer -= m_graphics->m_deltaTime) >= 0)
        return;
    drawScreenButton(&DialogueManager::doButtonDialogue);
    const rt::Vec2 arrow = rt::Vec2{m_graphics->m_width, m_graphics->m_height} - arrowInset * m_graphics->m_scale;
    drawAni(m_dialogueAni, arrow, box::nextArrow::row, &m_ticker[arrowTicker]);
}

// A tap on a half-typed line only completes it. After that m_row, already the next row, decides:
// no row left, or in a tutorial a row of another kind, closes the box; the same speaker goes on in
// the open box; another one makes it close and open again.
void DialogueManager::doButtonDialogue() {
    if (m_typed < m_textLength) {
        m_typed = m_textLength;
    } else if (m_row >= m_scriptTable.m_rows || (m_tutorialOn && m_scriptTable.getInt(m_row, table::tutorial::kind) !=
                                                                     static_cast<int>(DialogueState::Dialogue))) {
        closeBox();
    } else if (m_scriptTable.getInt(m_row, speakerColumns().speaker) == m_shownSpeaker) {
        takeLine();
    } else {
        m_step = BoxPhase::ChangingSpeaker;
        rewindBox();
    }
}

void DialogueManager::setSpeaker() {
    const SpeakerColumns columns = speakerColumns();
    m_side = m_scriptTable.getInt(m_row, columns.side);
    m_speaker = m_scriptTable.getInt(m_row, columns.speaker);
    m_faceVariant = m_scriptTable.getInt(m_row, columns.variant);
    // Needs m_faceVariant set already, since it compares that with the previous variant.
    setFace(m_speaker);

    m_text = rowText();
    m_textLength = static_cast<int>(m_text.size());
    m_typed = 0;
    // The faces carry their own name plates.
    if (m_shownSide != 0)
        m_graphics->setObjStrAllFrame(m_dialogueAni, box::rightName::row, box::rightName::speaker, " ");
    else
        m_graphics->setObjStrAllFrame(m_dialogueAni, box::leftName::row, box::leftName::speaker, " ");
}

// A loaded skeleton is reused while face and variant stay the same; a change of either releases
// it, so that the load below fetches the right one.
void DialogueManager::setFace(int face) {
    if (face != m_faceId || m_faceVariant != m_prevFaceVariant)
        m_faceSkeleton.release();
    m_faceId = face;
    m_prevFaceVariant = m_faceVariant;

    m_faceSkeletonShown = face == skeletonSpeaker;
    if (m_faceSkeletonShown && !m_faceSkeleton.isLoaded())
        m_faceSkeleton.load(m_faceVariant);
    // The skeleton speaker gets no animation in the box, as drawBoxRow() draws it separately.
    linkFace(m_faceSkeletonShown ? noAniIndex : m_graphics->findAnimationIdx(faceName(face)));
}

// The face takes the box's first spare sub-animation slot, which holds no load.
void DialogueManager::linkFace(int animationSlot) {
    constexpr int talkingRow = 0;
    // With no slot to spare, the face objects keep the links they have.
    if (!m_dialogueAni || m_dialogueAni->subCount() >= VXAnimationInfo::maxSubAnimations)
        return;
    const int spare = m_dialogueAni->subCount();
    m_dialogueAni->subSlots[spare] = animationSlot;
    for (const auto [row, face] : faceRows) {
        // Ends at the first frame for which findObject() returns null.
        for (int frame = 0; VXAniObjInfo* link = m_dialogueAni->findObject(row, frame, face); ++frame) {
            link->list = spare;
            link->item = talkingRow;
        }
    }
}

// An empty row leaves a caption already on screen alone. The text goes into both rows, so that the
// caption still carries it on its way out.
void DialogueManager::showTextInfo() {
    m_text = rowText();
    if (m_text.empty())
        return;
    m_graphics->setObjStrAllFrame(m_dialogueAni, box::captionIn::row, box::captionIn::line, m_text);
    m_graphics->setObjStrAllFrame(m_dialogueAni, box::captionOut::row, box::captionOut::line, m_text);
    m_captionShown = true;
    m_captionHiding = false;
    m_captionTicker.reset(VXTicker::once);
}

// The second test keeps a repeated call from restarting the way out.
void DialogueManager::hideTextInfo() {
    if (!m_captionShown || m_captionHiding)
        return;
    m_captionHiding = true;
    m_captionTicker.reset(VXTicker::once);
}

void DialogueManager::drawTextInfo() {
    if (!m_captionShown)
        return;
    const ScopedLineWidth wrapped(m_graphics, captionWidth * m_graphics->m_scale);
    const int row = m_captionHiding ? box::captionOut::row : box::captionIn::row;
    // drawAni comes first in the condition, so the caption is drawn in either case; its end
    // matters only on the way out.
    if (drawAni(m_dialogueAni, captionPoint(), row, &m_captionTicker) && m_captionHiding)
        m_captionShown = m_captionHiding = false;
}

// The middle of the screen's lower edge; the caption's rows lay the plate out from there.
rt::Vec2 DialogueManager::captionPoint() const {
    return {m_graphics->m_centerX, m_graphics->m_height};
}

// Where the caption comes to rest, even while it is still moving in: the plate is looked up in the
// last frame of the entry row, number 19 of 20. Empty when there is no caption or it is leaving.
std::optional<rt::Rect> DialogueManager::captionArea() const {
    if (!m_captionShown || m_captionHiding)
        return std::nullopt;
    const ScopedAniSize natural(m_graphics, 1);
    const int rest = m_dialogueAni->frameCount(box::captionIn::row) - 1;
    const VXAniObjInfo* plate = m_dialogueAni->findObject(box::captionIn::row, rest, box::captionIn::plate);
    if (!plate)
        return std::nullopt;
    const rt::Vec2 centre = captionPoint() + plate->stored.position * m_graphics->m_scale;
    const float width = m_graphics->getAreaW(m_dialogueAni, box::captionPlate::row, 0, 0);
    const float height = m_graphics->getAreaH(m_dialogueAni, box::captionPlate::row, 0, 0);
    // From centre to corner: a centre at 640 and a width of 480 give a left edge at 400.
    return rt::Rect{centre.x - width / 2, centre.y - height / 2, width, height};
}
