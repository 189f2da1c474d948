/*
 * Reads the server's mail list from a packet in wire order; each loop also stops once the packet
 * has failed, so a large count can't keep it running.
 */
#include "Game/data/MailInfo.h"

#include "Game/data/UserDataManagerBase.h"
#include "engine/core/QInPacket.h"

// Members initialise in declaration order, so reordering these three in the class would change the
// order of the reads.
MailInfo::MailInfo(QInPacket& packet)
    : m_id(packet.GetUint64()), m_firstText(packet.GetString()), m_secondText(packet.GetString()) {
    for (int left = packet.GetUint8(); left > 0 && !packet.hasFailed(); --left) {
        const UpgradeItem reward{.item = packet.GetInt32(), .need = packet.GetInt32()};
        if (!packet.hasFailed() && m_itemCount < std::ssize(m_items))
            m_items[m_itemCount++] = reward;
    }
    m_flag = packet.GetUint8() != 0;
    m_time = app::ULL2FT(packet.GetUint64());
}

void UserDataManagerBase::setMailInfo(QInPacket& packet) {
    m_mail.clear();
    for (int left = packet.GetInt16(); left > 0 && !packet.hasFailed(); --left)
        m_mail.emplace_back(packet);
    for (int unused = packet.GetInt16(); unused > 0 && !packet.hasFailed(); --unused)
        packet.GetInt32();
}
