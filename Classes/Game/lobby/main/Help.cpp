/*
 * Shows the help popup, which switches between a scrolling list of titles and the text of one
 * page. doShowHelp loads both string tables, drawHelp draws whichever view pageOpen selects, and
 * the tables are released once the popup has closed. The page's number travels from the list
 * through m_popupSelection and indexes both tables.
 */
#include "content/art/menu_unit/help.h"
#include "Game/data/GameTables.h"
#include "Game/lobby/LobbyMain.h"

namespace {

namespace look = art::menuUnit::help;

constexpr float textWidth = 560;

// A title with a line break has a smaller object of its own.
void setTitle(const PlacedRow& row, int frame, int oneLine, int twoLines, std::string_view title) {
    const bool broken = title.find('\n') != std::string_view::npos;
    // Both objects are set on every call, because the list reuses one frame for all its entries
    // and would otherwise keep the previous title's choice.
    row.setVisible(frame, oneLine, !broken);
    row.setVisible(frame, twoLines, broken);
    row.setText(frame, broken ? twoLines : oneLine, title);
}

} // namespace

void LobbyMain::doShowHelp() {
    m_help.titles.load(localizedTableName("string_help_title"));
    m_help.texts.load(localizedTableName("string_help_desc"));
    m_help.pageOpen = false;
    m_popupSelection = 0;
    openPopup(LobbyPopup::Help);
    // Needs the loaded titles, since their row count becomes the number of entries.
    layOutPopupList(look::row, look::window, look::entry, m_help.titles.m_rows);
}

void LobbyMain::drawHelp(bool active) {
    const bool closed = drawPopup([&] {
        popupRow(look::row).draw(look::window);
        if (m_help.pageOpen)
            drawHelpPage(active);
        else
            drawHelpList(active);
    });
    // Released only after the popup reports that it has closed, as the drawing above reads the
    // tables until then.
    if (closed) {
        m_help.titles.release();
        m_help.texts.release();
    }
}

void LobbyMain::drawHelpList(bool active) {
    drawListCloseButton(active, [this] { doButtonHidePopup(); });
    m_popupList.draw(active, [&](int page, float y) {
        const PlacedRow entry(m_menuAni, look::row, {m_popupCenter.x, y});
        setTitle(entry, look::entry, look::entryOneLine, look::entryTwoLines, m_help.titles.getString(page));
        entry.drawButton(look::entry, [this, page] { doButtonShowHelpDetailInfo(page); },
                         {.touchable = active, .scroll = &m_popupList});
    });
}

void LobbyMain::drawHelpPage(bool active) {
    drawListCloseButton(active, [this] { doButtonCloseHelpDetailInfo(); });
    const int page = m_popupSelection.as<int>();
    const PlacedRow window = popupRow(look::row);
    setTitle(window, look::page, look::pageOneLine, look::pageTwoLines, m_help.titles.getString(page));
    window.setText(look::page, look::pageText, m_help.texts.getString(page));
    // Draws the objects that come before the text in the frame. The text is drawn apart from them
    // so that the line width below applies to it alone; this relies on the text's index being
    // higher than theirs.
    for (int object = 0; object < look::pageText; ++object)
        m_graphics->drawAniOneObj(m_menuAni, m_popupCenter, look::row, look::page, object);
    // Includes the popup's own scale, so the lines break at the same words while the popup grows
    // or shrinks.
    const ScopedLineWidth wrapped(m_graphics, textWidth * m_graphics->m_scale * m_popupScale);
    m_graphics->drawAniOneObj(m_menuAni, m_popupCenter, look::row, look::page, look::pageText);
}

void LobbyMain::doButtonShowHelpDetailInfo(int page) {
    m_popupSelection = page;
    m_help.pageOpen = true;
}

void LobbyMain::doButtonCloseHelpDetailInfo() {
    // Only the view changes; the popup stays open and the tables stay loaded for the list.
    m_help.pageOpen = false;
}
