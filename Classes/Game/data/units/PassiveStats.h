#pragma once

class BuffInfo;
class Stat;

// Applies one passive buff to the slots (UnitStat) of a unit definition or of a unit in battle.
void calPassiveSkillStat(const BuffInfo& buff, Stat& stats);
