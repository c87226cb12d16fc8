#pragma once
// The battle's dice and damage-number armatures at known lengths, for tests that play
// them on the manual clock: rolls 0.5 s, removals 0.3 s, throws 0.4 s, a body of six
// face movements, and damage containers of 1 s with the number bone.
#include <string>

inline std::string battleDiceArmatures(const std::string& dataSet)
{
    return "<dataset name=\"" + dataSet + "\" atlas=\"figures_atlas\">\n" + R"(  <armature name="cube_faces"><bone name="root"/>
    <animation name="lbl1" duration="0.1"/><animation name="lbl2" duration="0.1"/>
    <animation name="lbl3" duration="0.1"/><animation name="lbl4" duration="0.1"/>
    <animation name="lbl5" duration="0.1"/><animation name="lbl6" duration="0.1"/>
  </armature>
  <armature name="UI/battle/cubes/battle_cube"><bone name="root"/><bone name="body" parent="root"/>
    <slot name="body" bone="body"><armature name="cube_faces"/></slot>
    <animation name="ROLL" duration="0.5"/><animation name="DICE_REMOVE" duration="0.3"/>
    <animation name="ROLL_INTO_ENEMY" duration="0.4"/><animation name="STAKEHIT1" duration="0.3"/>
  </armature>
  <armature name="UI/battle/cubes/battle_cube_enemy"><bone name="root"/><bone name="body" parent="root"/>
    <slot name="body" bone="body"><armature name="cube_faces"/></slot>
    <animation name="ROLL" duration="0.5"/><animation name="DICE_REMOVE" duration="0.3"/>
    <animation name="ROLL_INTO_ENEMY" duration="0.4"/><animation name="STAKEHIT1" duration="0.3"/>
  </armature>
  <armature name="hero_hp_container"><bone name="root"/><bone name="Слой 2" parent="root"/>
    <slot name="Слой 2" bone="Слой 2" display="-1"/>
    <animation name="HERO_HP" duration="1"/>
  </armature>
  <armature name="enemy_hp_container"><bone name="root"/><bone name="Слой 2" parent="root"/>
    <slot name="Слой 2" bone="Слой 2" display="-1"/>
    <animation name="ENEMY_HP" duration="1"/>
  </armature>
</dataset>
)";
}
