// The enumerations shared by the platformer's enemies, their attacks and what hurts them.
#pragma once

#include <utility>

#include "platform/core/Reflection.h"

namespace platformer {

// Defines the choices and states that enemies and their attacks share, then gives each enumeration
// a table pairing its enumerators with their names as text. The tables are specialisations of
// sd::EnumMembers, which reflection code can look up by type. Nothing here ties a table to its
// enumeration: a new enumerator compiles without an entry, so both places have to be changed
// together. Values are written out, so reordering the lines does not change them.
enum class STARTACTION { PATROL = 0, AIMPLAYER = 1, CHASING = 2, STAND = 3 };
// The enumerations are scoped, so EATING can appear here, in PLAYERDIEBEHAVIOR and in ENEMYSTATE
// without a clash; its value is 1 in the first two and 8 in the last.
enum class STARTBEHAVIOR { NONE = 0, EATING = 1, BURROWUP = 2, PARACHUTE = 3, JUMPUP = 4 };
// Matched against IEnemyAttack::AttackKind to pick an enemy's attack component. NONE is 5 here, so
// a zero-initialised value means RANGE, not the absence of an attack.
enum class ATTACKTYPE { RANGE = 0, MELEE = 1, THROW = 2, CALLMINION = 3, BOMBER = 4, NONE = 5 };
enum class DETECTPLAYER {
  WalkAndCheckAttack = 0,
  RunAndCheckAttack = 1,
  RushIntoPlayer = 2,
  Alarm = 3
};
enum class DISMISSDETECTPLAYER { WalkAndPatrol = 0, RunAndPatrol = 1, Stand = 2 };
// NONE is 1 here and zero is ChasePlayer, unlike STARTBEHAVIOR and ENEMYEFFECT, where NONE is
// zero.
enum class HITBEHAVIOR { ChasePlayer = 0, NONE = 1, CANKNOCKBACK = 2 };
enum class DIEBEHAVIOR { NORMAL = 0, BLOWUP = 1, FALLOUT = 2 };
enum class PLAYERDIEBEHAVIOR { IDLE = 0, EATING = 1 };
enum class ENEMYTYPE { ONGROUND = 0, INWATER = 1, FLY = 2 };
// What the enemy is doing at the moment. The attack components set ATTACK when they begin, and the
// melee and throw ones return the owner to WALK when there is no strike or throw to make.
enum class ENEMYSTATE {
  SPAWNING = 0,
  IDLE = 1,
  ATTACK = 2,
  RUSHINTOPLAYER = 3,
  WALK = 4,
  RUN = 5,
  HIT = 6,
  DEATH = 7,
  EATING = 8
};
// Its numbers do not line up with BulletFeature: an explosion is 4 here and 1 there. Convert
// between the two by name, not by casting the value.
enum class ENEMYEFFECT { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, EXPLOSION = 4 };
enum class BulletFeature { Normal = 0, Explosion = 1, Shocking = 2 };

}  // namespace platformer

// The specialisations stand outside namespace platformer because C++ allows one only in a
// namespace that encloses the template's own, and the global namespace encloses sd.
template <>
struct sd::EnumMembers<platformer::STARTACTION> {
  // The array takes its length from the entries, so adding one needs no count to be updated.
  static constexpr std::pair<const char*, platformer::STARTACTION> list[] = {
      {"PATROL", platformer::STARTACTION::PATROL},
      {"AIMPLAYER", platformer::STARTACTION::AIMPLAYER},
      {"CHASING", platformer::STARTACTION::CHASING},
      {"STAND", platformer::STARTACTION::STAND}};
};
template <>
struct sd::EnumMembers<platformer::STARTBEHAVIOR> {
  static constexpr std::pair<const char*, platformer::STARTBEHAVIOR> list[] = {
      {"NONE", platformer::STARTBEHAVIOR::NONE},
      {"EATING", platformer::STARTBEHAVIOR::EATING},
      {"BURROWUP", platformer::STARTBEHAVIOR::BURROWUP},
      {"PARACHUTE", platformer::STARTBEHAVIOR::PARACHUTE},
      {"JUMPUP", platformer::STARTBEHAVIOR::JUMPUP}};
};
template <>
struct sd::EnumMembers<platformer::ATTACKTYPE> {
  // Holds the text for all six kinds, including NONE, so an enemy without an attack can be named
  // too.
  static constexpr std::pair<const char*, platformer::ATTACKTYPE> list[] = {
      {"RANGE", platformer::ATTACKTYPE::RANGE},
      {"MELEE", platformer::ATTACKTYPE::MELEE},
      {"THROW", platformer::ATTACKTYPE::THROW},
      {"CALLMINION", platformer::ATTACKTYPE::CALLMINION},
      {"BOMBER", platformer::ATTACKTYPE::BOMBER},
      {"NONE", platformer::ATTACKTYPE::NONE}};
};
template <>
struct sd::EnumMembers<platformer::DETECTPLAYER> {
  // The strings repeat the enumerators' exact spelling and case, mixed case here and capitals in
  // most other tables. Anything comparing them case by case depends on that.
  static constexpr std::pair<const char*, platformer::DETECTPLAYER> list[] = {
      {"WalkAndCheckAttack", platformer::DETECTPLAYER::WalkAndCheckAttack},
      {"RunAndCheckAttack", platformer::DETECTPLAYER::RunAndCheckAttack},
      {"RushIntoPlayer", platformer::DETECTPLAYER::RushIntoPlayer},
      {"Alarm", platformer::DETECTPLAYER::Alarm}};
};
template <>
struct sd::EnumMembers<platformer::DISMISSDETECTPLAYER> {
  static constexpr std::pair<const char*, platformer::DISMISSDETECTPLAYER> list[] = {
      {"WalkAndPatrol", platformer::DISMISSDETECTPLAYER::WalkAndPatrol},
      {"RunAndPatrol", platformer::DISMISSDETECTPLAYER::RunAndPatrol},
      {"Stand", platformer::DISMISSDETECTPLAYER::Stand}};
};
template <>
struct sd::EnumMembers<platformer::HITBEHAVIOR> {
  static constexpr std::pair<const char*, platformer::HITBEHAVIOR> list[] = {
      {"ChasePlayer", platformer::HITBEHAVIOR::ChasePlayer},
      {"NONE", platformer::HITBEHAVIOR::NONE},
      {"CANKNOCKBACK", platformer::HITBEHAVIOR::CANKNOCKBACK}};
};
template <>
struct sd::EnumMembers<platformer::DIEBEHAVIOR> {
  static constexpr std::pair<const char*, platformer::DIEBEHAVIOR> list[] = {
      {"NORMAL", platformer::DIEBEHAVIOR::NORMAL},
      {"BLOWUP", platformer::DIEBEHAVIOR::BLOWUP},
      {"FALLOUT", platformer::DIEBEHAVIOR::FALLOUT}};
};
template <>
struct sd::EnumMembers<platformer::PLAYERDIEBEHAVIOR> {
  static constexpr std::pair<const char*, platformer::PLAYERDIEBEHAVIOR> list[] = {
      {"IDLE", platformer::PLAYERDIEBEHAVIOR::IDLE},
      {"EATING", platformer::PLAYERDIEBEHAVIOR::EATING}};
};
template <>
struct sd::EnumMembers<platformer::ENEMYTYPE> {
  static constexpr std::pair<const char*, platformer::ENEMYTYPE> list[] = {
      {"ONGROUND", platformer::ENEMYTYPE::ONGROUND},
      {"INWATER", platformer::ENEMYTYPE::INWATER},
      {"FLY", platformer::ENEMYTYPE::FLY}};
};
template <>
struct sd::EnumMembers<platformer::ENEMYSTATE> {
  // Entries follow the numeric order, but each one carries its own value, so a position in the
  // table need not be used as the state's number.
  static constexpr std::pair<const char*, platformer::ENEMYSTATE> list[] = {
      {"SPAWNING", platformer::ENEMYSTATE::SPAWNING},
      {"IDLE", platformer::ENEMYSTATE::IDLE},
      {"ATTACK", platformer::ENEMYSTATE::ATTACK},
      {"RUSHINTOPLAYER", platformer::ENEMYSTATE::RUSHINTOPLAYER},
      {"WALK", platformer::ENEMYSTATE::WALK},
      {"RUN", platformer::ENEMYSTATE::RUN},
      {"HIT", platformer::ENEMYSTATE::HIT},
      {"DEATH", platformer::ENEMYSTATE::DEATH},
      {"EATING", platformer::ENEMYSTATE::EATING}};
};
template <>
struct sd::EnumMembers<platformer::ENEMYEFFECT> {
  // SHOKING is spelled alike in the enumerator and the string, while BulletFeature has Shocking.
  // Text from one table will not match the other.
  static constexpr std::pair<const char*, platformer::ENEMYEFFECT> list[] = {
      {"NONE", platformer::ENEMYEFFECT::NONE},
      {"BURNING", platformer::ENEMYEFFECT::BURNING},
      {"FREEZE", platformer::ENEMYEFFECT::FREEZE},
      {"SHOKING", platformer::ENEMYEFFECT::SHOKING},
      {"EXPLOSION", platformer::ENEMYEFFECT::EXPLOSION}};
};
template <>
struct sd::EnumMembers<platformer::BulletFeature> {
  static constexpr std::pair<const char*, platformer::BulletFeature> list[] = {
      {"Normal", platformer::BulletFeature::Normal},
      {"Explosion", platformer::BulletFeature::Explosion},
      {"Shocking", platformer::BulletFeature::Shocking}};
};
