// What a face needs beyond the attributes the questions ask: the looks that
// let a player recognise a colleague. The staff file gives them; every one
// has a default, and the attributes decide where they clash (a bald head has
// no hairstyle, a nun wears her veil and habit, the funny raise their brows).
#pragma once

namespace zk::studio {

enum class Skin { Light, Dark };
enum class FaceShape { Oval, Round, Long, Square, Heart };
// None and Veiled are what baldness and a nun's veil leave to paint; the
// others are the styles a staff file names.
enum class HairStyle {
    None,
    Veiled,
    Crop,
    SidePart,
    Fringe,
    Quiff,
    Curly,
    Spiky,
    Slicked,
    Long,
    Bob,
    Bun,
    Ponytail,
    Perm,
    Wavy
};
// Priest: the small white collar; Brother: the two white bands.
enum class Clothes {
    Suit,
    Sweater,
    VNeck,
    OpenShirt,
    Blouse,
    Necklace,
    Dress,
    Cardigan,
    Priest,
    Brother,
    Habit
};
enum class ClothColour { Navy, Plum, Green, Grey, Brown };
enum class Nose { Straight, Button, Round, Long };
enum class Brows { Straight, Arched, Slanted };
enum class Lids { Plain, Heavy, Lively };
enum class Gaze { Left, Ahead, Right };
enum class Mouth { Plain, Smiling, Small };
enum class Ears { Small, Large };
enum class Frames { Round, Square };
enum class MoustacheStyle { Brush, Walrus, Handlebar };
enum class BeardStyle { Full, Pointed, Short };

struct Looks {
    Skin skin = Skin::Light;
    FaceShape face = FaceShape::Oval;
    HairStyle hair = HairStyle::Crop;
    bool partOnLeft = true;  // the parting, the quiff and the ponytail's side
    Clothes clothes = Clothes::Suit;
    ClothColour clothColour = ClothColour::Navy;
    ClothColour accentColour = ClothColour::Plum;  // tie, ribbon, brooch
    Nose nose = Nose::Straight;
    Brows brows = Brows::Straight;
    Lids lids = Lids::Plain;
    Gaze gaze = Gaze::Ahead;
    Mouth mouth = Mouth::Plain;
    Ears ears = Ears::Small;
    Frames frames = Frames::Round;
    MoustacheStyle moustache = MoustacheStyle::Brush;
    BeardStyle beard = BeardStyle::Full;
};

}  // namespace zk::studio
