/*
 * Moves the lobby's sign-in, cloud save and cloud load forward by one poll per paint. The start
 * functions only put a request and its flags into PGLogin, and pollAccount reads those flags in
 * later paints to choose what to poll. m_cloudBusy is the shared gate: while it is set the wait
 * mark is drawn and the question about a held backup waits. Restoring a backup goes back through
 * the title, with the wish noted beforehand.
 */
#include "Game/data/Texts.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "Game/services/PGLogin.h"
#include "content/strings/title.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

namespace {

void startSignIn(bool thenLoad) {
    PGLogin* account = PGLogin::Instance();
    account->connect();
    account->m_signInRetryTimer = PGLogin::signInRetrySeconds;
    account->m_cloudBusy = true;
    account->m_signInPending = true;
    account->m_loadAfterSignIn = thenLoad;
}

void pollSignIn(PGLogin& account) {
    if (!account.proLogin())
        return;
    account.m_signInPending = false;
    account.m_cloudBusy = false;
    // Cleared as it is read, so one sign-in starts at most one load. The busy flag is dropped
    // before this, so that a value doLoadData gives it is not overwritten.
    if (std::exchange(account.m_loadAfterSignIn, false))
        account.doLoadData();
}

void pollLoad(PGLogin& account) {
    if (!account.proLoadData())
        return;
    account.m_cloudBusy = false;
    // After an error the bundle is dropped. Without one, a bundle with data is kept until the
    // player answers the box, and an empty one ends the request without a message.
    if (account.m_cloudError)
        account.freeBundle();
    else if (!account.m_bundleData.empty())
        PopupManager::Instance()->tell(uiText(str::title::backupFound), LobbyManager::cloudLoadRestart);
}

// Asked once the screen's own box is gone, which it would replace.
void askAboutHeldBackup(PGLogin& account) {
    if (account.m_cloudBusy || !account.isBackupHeld() || account.m_heldBackupAsked ||
        PopupManager::Instance()->m_visible)
        return;
    // Set before the box opens, so the question comes once even if the backup is still held in the
    // next paint.
    account.m_heldBackupAsked = true;
    PopupManager::Instance()->choose(account.heldBackupQuestion(),
                                     {{{uiText(str::title::restoreBackup), LobbyManager::cloudLoadRestart},
                                       {uiText(str::title::replaceBackup), LobbyManager::cloudSaveReplacing},
                                       {uiText(str::title::decideLater), LobbyManager::cloudLoadDataFree}}});
}

// The title polls its own request, and draws its own wait mark.
bool isTitleFetchingBackup(const LobbyManager& root) {
    const LobbyTitle* title = root.m_lobbyTitle.get();
    return root.m_state == LobbyState::Title && title && title->m_state == TitleState::Title &&
           (title->m_step == TitleStep::RequestBackup || title->m_step == TitleStep::AwaitBackup);
}

} // namespace

void LobbyManager::pollAccount() {
    PGLogin& account = *PGLogin::Instance();
    askAboutHeldBackup(account);
    if (!account.m_cloudBusy || isTitleFetchingBackup(*this))
        return;
    drawLoading();
    // Tested before m_isSaveOp, which startSignIn leaves as an earlier request set it.
    if (account.m_signInPending)
        pollSignIn(account);
    else if (account.m_isSaveOp)
        account.m_cloudBusy = !account.procSaveData();
    else
        pollLoad(account);
}

void LobbyManager::loginStart() {
    startSignIn(false);
}

void LobbyManager::loginAndCloudLoadStart() {
    startSignIn(true);
}

void LobbyManager::cloudLoadRestart() {
    PGLogin::Instance()->m_restorePending = true;
    rt::settings().setBool(PGLogin::restoringKey, true);
    lobbyRoot().returnToTitle(false);
}

void LobbyManager::cloudLoadDataFree() {
    PGLogin::Instance()->freeBundle();
}

void LobbyManager::cloudSaveReplacing() {
    PGLogin* account = PGLogin::Instance();
    account->freeBundle();
    account->allowReplacing();
    account->doSaveData();
}
