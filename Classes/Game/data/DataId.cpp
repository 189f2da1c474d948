/*
 * Finds an id's kind by walking a list of upper bounds and taking the first that lies above the
 * id.
 */
#include "Game/data/DataId.h"

namespace {

struct IdRange {
    int end; // the first id beyond it
    DataKind kind;
};

// The ends must ascend, since the first match wins, and each row begins where the one before it
// ends. Id 1000 is not below firstId::army, so it falls to the second row and is Army.
constexpr IdRange ranges[] = {
    {firstId::army, DataKind::Hero},
    {firstId::activeSkill, DataKind::Army},
    {firstId::passiveSkill, DataKind::ActiveSkill},
    {firstId::etcSkill, DataKind::PassiveSkill},
    {firstId::base, DataKind::EtcSkill},
    {firstId::zombie, DataKind::Base},
    {firstId::upgrade, DataKind::Zombie},
    {firstId::extraItem, DataKind::Upgrade},
    {80'000, DataKind::ExtraItem},
    {90'000, DataKind::Reserved80000},
    {100'000, DataKind::Reserved90000},
    {200'000, DataKind::Reserved100000},
    {firstId::currency, DataKind::Reserved200000},
    {400'000, DataKind::Currency},
    {500'000, DataKind::Reserved400000},
    {600'000, DataKind::Reserved500000},
    {700'000, DataKind::Reserved600000},
    {10'100'000, DataKind::Reserved700000},
    {10'200'000, DataKind::Reserved10100000},
    {10'300'000, DataKind::Reserved10200000},
};

} // namespace

DataKind dataKindOf(int id) {
    for (const IdRange& range : ranges) {
        if (id < range.end)
            return range.kind;
    }
    // Reached from 10'300'000 upwards. Negative ids such as noId never get here: they match the
    // first row as Hero.
    return DataKind::Reserved10300000;
}
