/*
 * Holds the wording of the game's message boxes as constants, apart from the code that decides
 * when each is shown.
 */
#pragma once
// The game's texts, in code page 1252 ("\xDF" is the sharp s).
namespace texts {

// The literal is split after "\xDF" because a hex escape takes in every hex digit that follows,
// and the "e" of "en" is one.
constexpr const char* kGreeting =
    "Auf der Erde sind Aliens gelandet und wollen die Menscheit vernichten."
    "Du spielst Kuno Ferch, ein Mann der in einer Firma arbeitet die dies verhindern will.  "
    "Steuerung : Leertaste - Schie\xDF"
    "en , Pfeiltasten - bewegen";

constexpr const char* kHeroRemark = "Hohihiho Ich werde werde gekitzelt!";
constexpr const char* kFirstAlienRemark = "Argfertzuhghfgf";
constexpr const char* kSecondAlienRemark =
    "ZIEL DES SPIELS IST ES ALIENS ABZUBALLERN ! UND NICHT SINNLOS IM BILD RUMZUKLICKEN!";
constexpr const char* kAnimalRemark = "Ich bin das doof aussehende Tier von den Aliens . Ich Stinke";

constexpr const char* kOuch = "AU";
constexpr const char* kLost = "Verloren";
constexpr const char* kWon = "Oh yea, they are history";

}  // namespace texts
