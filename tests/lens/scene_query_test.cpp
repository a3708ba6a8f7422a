// The scene's text form, the browser address's query: what each key sets, what is refused and
// with which message, and that the written form is canonical and reads back as the same scene.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "lens/scene_query.h"

namespace lens {
namespace {

using optics::LensFieldKind;

// One accepted query and the change it should make; the lambda edits a default-constructed Scene
// into the scene expected.
struct ReadCase {
    const char* query;
    std::function<void(Scene&)> expected;  // applied to the default scene
};

class SceneQueryReadTest : public testing::TestWithParam<ReadCase> {};

// Only the scene member of the read query is compared; the query is streamed on failure to name
// the case.
TEST_P(SceneQueryReadTest, SetsWhatItNames) {
    Scene expected;
    GetParam().expected(expected);
    EXPECT_EQ(ReadSceneQuery(GetParam().query).scene, expected) << GetParam().query;
}

// An empty query and empty pairs from stray & leave the defaults, and so do smooth=0 and
// field=loop. Percent escapes are decoded, even %2C between the lens coordinates, and a comma
// works as the decimal mark ("3,7" gives 3.7). The ends 0 and 600, 1 and 10, and a distance of 20
// are accepted. lens2 is FIELD:F:DISTANCE with an optional :reversed; its ampere-turns part stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, SceneQueryReadTest,
    testing::Values(
        ReadCase{"", [](Scene&) {}},
        ReadCase{"source=sample2", [](Scene& s) { s.source = "sample2"; }},
        ReadCase{"source=pictures/m%C3%BCnze%20gro%C3%9F.png",
                 [](Scene& s) { s.source = "pictures/m\xC3\xBCnze gro\xC3\x9F.png"; }},
        ReadCase{"lens=150,450", [](Scene& s) { s.lensX = 150, s.lensY = 450; }},
        ReadCase{"lens=0,600", [](Scene& s) { s.lensX = 0, s.lensY = 600; }},
        ReadCase{"lens=150%2C450", [](Scene& s) { s.lensX = 150, s.lensY = 450; }},
        ReadCase{"focal=3.7", [](Scene& s) { s.focalLength = 3.7; }},
        ReadCase{"focal=3,7", [](Scene& s) { s.focalLength = 3.7; }},
        ReadCase{"focal=10", [](Scene& s) { s.focalLength = 10; }},
        ReadCase{"focal=1&current=reversed",
                 [](Scene& s) { s.focalLength = 1, s.reversedCurrent = true; }},
        ReadCase{"voltage=30", [](Scene& s) { s.voltageKV = 30; }},
        ReadCase{"voltage=0.1", [](Scene& s) { s.voltageKV = 0.1; }},
        ReadCase{"spread=2.5", [](Scene& s) { s.energySpreadPercent = 2.5; }},
        ReadCase{"smooth=1", [](Scene& s) { s.smooth = true; }},
        ReadCase{"smooth=0", [](Scene&) {}},
        ReadCase{"field=bell", [](Scene& s) { s.field = LensFieldKind::Bell; }},
        ReadCase{"field=loop", [](Scene&) {}},
        ReadCase{"radius_mm=2.5", [](Scene& s) { s.loopRadiusMM = 2.5; }},
        ReadCase{"&&focal=4&", [](Scene& s) { s.focalLength = 4; }},
        ReadCase{"lens2=loop:10:8",
                 [](Scene& s) { s.secondLens = {{LensFieldKind::CurrentLoop, 10, false, 8}, {}}; }},
        ReadCase{"lens2=bell:3,7:0.5:reversed",
                 [](Scene& s) { s.secondLens = {{LensFieldKind::Bell, 3.7, true, 0.5}, {}}; }},
        ReadCase{"lens2=loop:1:20",
                 [](Scene& s) { s.secondLens = {{LensFieldKind::CurrentLoop, 1, false, 20}, {}}; }}));

// The ampere-turns at 10 kV of the focal lengths 10 and 1 of the current loop are about 1355 and
// 2271: e mu0 NI / (2 p) gives the strengths 2.513 and 4.210 of the two ends of the scale.
TEST(SceneQueryTest, AmpereTurnsGiveTheFocalLengthAndTheirSignTheDirection) {
    // 1864 lies between the ends 1355 and 2271 given above, so at the default 10 kV it lands near
    // focal length 5. The ampere-turns are kept as written.
    const Scene forward = ReadSceneQuery("ampere_turns=1864").scene;
    EXPECT_NEAR(forward.focalLength, 5, 0.05);
    EXPECT_FALSE(forward.reversedCurrent);
    EXPECT_EQ(forward.ampereTurns, 1864);
    // The negative value gives exactly the same focal length; only the direction flag differs.
    const Scene reversed = ReadSceneQuery("ampere_turns=-1864").scene;
    EXPECT_EQ(reversed.focalLength, forward.focalLength);
    EXPECT_TRUE(reversed.reversedCurrent);
    // The same lens at 30 kV takes ampere-turns in proportion to the electrons' momentum,
    // sqrt(U (1 + U / (2 m c^2))) with m c^2 = 510.999 keV.
    const auto momentum = [](double kilovolts) {
        // The momentum up to a constant factor, U in kilovolts: 10 kV gives about 3.178 and 30 kV
        // about 5.557.
        return std::sqrt(kilovolts * (1 + kilovolts / (2 * 510.99895)));
    };
    // Scaling the ampere-turns by the momentum ratio keeps e mu0 NI / (2 p) fixed: 1864 × 5.557 /
    // 3.178 ≈ 3260 at 30 kV gives focal length 5 again.
    const double faster = 1864 * momentum(30) / momentum(10);
    const Scene fasterScene =
        ReadSceneQuery("voltage=30&ampere_turns=" + SceneNumber(faster)).scene;
    EXPECT_NEAR(fasterScene.focalLength, forward.focalLength, 1e-6);
}

// The second lens's ampere-turns are read at the scene's voltage in its own field, wherever the
// voltage stands in the query; their sign is the direction, as --second-lens takes them.
TEST(SceneQueryTest, TheSecondLensAmpereTurnsGiveItsFocalLengthAtTheVoltage) {
    // The same bell lens is given first by focal length and then by its ampere-turns at 30 kV
    // (30e3 volts). In the second query the voltage comes after lens2, so the value must be read
    // with the voltage wherever it stands. The minus sign makes the current reversed, and the
    // ampere-turns are kept with their sign.
    const Scene byFocal = ReadSceneQuery("voltage=30&lens2=bell:4:6").scene;
    const double ampereTurns =
        optics::AmpereTurnsOfFocalLength(4, 30e3, optics::LensOfField(LensFieldKind::Bell));
    const Scene byAmpereTurns =
        ReadSceneQuery("lens2=bell:ni=-" + SceneNumber(ampereTurns) + ":6&voltage=30").scene;
    ASSERT_TRUE(byAmpereTurns.secondLens);
    EXPECT_NEAR(byAmpereTurns.secondLens->lens.focalLength, 4, 1e-9);
    EXPECT_TRUE(byAmpereTurns.secondLens->lens.reversedCurrent);
    EXPECT_EQ(byAmpereTurns.secondLens->ampereTurns, -ampereTurns);
    EXPECT_EQ(byAmpereTurns.secondLens->lens.distance, 6);
    EXPECT_FALSE(byFocal.secondLens->lens.reversedCurrent);
}

// A scene with a second lens shows another view than without it, or with it elsewhere; the
// same lens given by focal length or by ampere-turns shows the same view.
TEST(SceneQueryTest, TheSecondLensIsPartOfTheView) {
    // SameViewAs tells apart whether there is a second lens, its distance and its direction. It
    // ignores how the lens was given: setting ampere-turns on a copy leaves the view the same.
    // ViewOf carries only the second lens's lens part, and nothing when there is none.
    const Scene one = ReadSceneQuery("focal=4").scene;
    const Scene two = ReadSceneQuery("focal=4&lens2=loop:5:8").scene;
    EXPECT_FALSE(one.SameViewAs(two));
    EXPECT_FALSE(two.SameViewAs(ReadSceneQuery("focal=4&lens2=loop:5:9").scene));
    EXPECT_FALSE(two.SameViewAs(ReadSceneQuery("focal=4&lens2=loop:5:8:reversed").scene));
    Scene byAmpereTurns = two;
    byAmpereTurns.secondLens->ampereTurns = 1864;
    EXPECT_TRUE(two.SameViewAs(byAmpereTurns));
    EXPECT_FALSE(one.ViewOf({}).secondLens);
    EXPECT_EQ(two.ViewOf({}).secondLens, two.secondLens->lens);
}

// One refused query and the German message its SceneError must carry.
struct RefusedCase {
    const char* query;
    const char* message;  // the German message
};

class SceneQueryRefusalTest : public testing::TestWithParam<RefusedCase> {};

// Passes only if ReadSceneQuery throws SceneError with exactly this message; a normal return is a
// failure that names the query.
TEST_P(SceneQueryRefusalTest, NamesTheKeyAndItsRange) {
    try {
        ReadSceneQuery(GetParam().query);
        ADD_FAILURE() << GetParam().query << " was taken";
    } catch (const SceneError& e) {
        EXPECT_EQ(e.message().German(), GetParam().message);
    }
}

// Ranges are written with a decimal comma while the refused value is quoted as given. An exponent
// ("3e0") and an empty value are refused, and a broken escape ("%2") makes the whole pair not
// KEY=VALUE. The ampere_turns limit follows the momentum: 6811,4 at 10 kV × 1.0005 / 3.178 ≈
// 2144,5 at 1 kV. The ni range of lens2 at 10 kV, 1355,2 to 2270,4, spans focal lengths 10 to 1.
// Any other lens2 fault gives the whole syntax message.
INSTANTIATE_TEST_SUITE_P(
    Values, SceneQueryRefusalTest,
    testing::Values(
        RefusedCase{"focal=11", "focal: 1 bis 10, nicht \"11\""},
        RefusedCase{"focal=0.9", "focal: 1 bis 10, nicht \"0.9\""},
        RefusedCase{"focal=abc", "focal: 1 bis 10, nicht \"abc\""},
        RefusedCase{"focal=", "focal: 1 bis 10, nicht \"\""},
        RefusedCase{"focal=-3", "focal: 1 bis 10, nicht \"-3\""},
        RefusedCase{"focal=3e0", "focal: 1 bis 10, nicht \"3e0\""},
        RefusedCase{"voltage=301", "voltage: 0,1 bis 300, nicht \"301\""},
        RefusedCase{"voltage=0.05", "voltage: 0,1 bis 300, nicht \"0.05\""},
        RefusedCase{"spread=10.5", "spread: 0 bis 10, nicht \"10.5\""},
        RefusedCase{"radius_mm=0", "radius_mm: 0,1 bis 1000, nicht \"0\""},
        RefusedCase{"lens=601,3", "lens: X,Y, ganze Zahlen von 0 bis 600, nicht \"601,3\""},
        RefusedCase{"lens=-1,3", "lens: X,Y, ganze Zahlen von 0 bis 600, nicht \"-1,3\""},
        RefusedCase{"lens=300", "lens: X,Y, ganze Zahlen von 0 bis 600, nicht \"300\""},
        RefusedCase{"smooth=yes", "smooth: 0|1, nicht \"yes\""},
        RefusedCase{"field=coil", "field: loop|bell, nicht \"coil\""},
        RefusedCase{"lang=fr", "lang: de|en, nicht \"fr\""},
        RefusedCase{"embed=all", "embed: view, nicht \"all\""},
        RefusedCase{"current=back", "current: forward|reversed, nicht \"back\""},
        RefusedCase{"source=", "source: sample1, sample2 oder eine Bilddatei"},
        RefusedCase{"zoom=2", "Unbekannter Schlüssel \"zoom\""},
        RefusedCase{"focal=3&focal=4", "focal ist mehrfach angegeben"},
        RefusedCase{"focal", "\"focal\" ist nicht SCHLÜSSEL=WERT"},
        RefusedCase{"source=a%2", "\"source=a%2\" ist nicht SCHLÜSSEL=WERT"},
        RefusedCase{"focal=3&ampere_turns=1864", "focal und ampere_turns schließen einander aus"},
        RefusedCase{"ampere_turns=-1864&current=reversed",
                    "current gilt nur mit focal: die Richtung von ampere_turns ist ihr "
                    "Vorzeichen"},
        RefusedCase{"ampere_turns=6811.5",
                    "ampere_turns: bei 10 kV von 0 bis 6811,4 (negativ für den umgekehrten "
                    "Strom), nicht \"6811.5\""},
        RefusedCase{"voltage=1&ampere_turns=-2200",
                    "ampere_turns: bei 1 kV von 0 bis 2144,5 (negativ für den umgekehrten "
                    "Strom), nicht \"-2200\""},
        RefusedCase{"lens2=loop:10",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"loop:10\""},
        RefusedCase{"lens2=ring:10:8",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"ring:10:8\""},
        RefusedCase{"lens2=loop:11:8",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"loop:11:8\""},
        RefusedCase{"lens2=loop:10:0.4",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"loop:10:0.4\""},
        RefusedCase{"lens2=loop:10:20.5",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"loop:10:20.5\""},
        RefusedCase{"lens2=loop:10:8:backwards",
                    "lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F 1 bis 10 oder "
                    "ni=AMPEREWINDUNGEN, ABSTAND 0,5 bis 20, nicht \"loop:10:8:backwards\""},
        RefusedCase{"lens2=loop:ni=1000:8",
                    "lens2: ni bei 10 kV von 1355,2 bis 2270,4 (negativ für den umgekehrten "
                    "Strom), nicht \"loop:ni=1000:8\""},
        RefusedCase{"lens2=loop:5:8&lens2=loop:6:8", "lens2 ist mehrfach angegeben"},
        RefusedCase{"ampere_turns=x1",
                    "ampere_turns: bei 10 kV von 0 bis 6811,4 (negativ für den umgekehrten "
                    "Strom), nicht \"x1\""}));

// Each parameter is one query text that should already be canonical.
class SceneQueryRoundTripTest : public testing::TestWithParam<const char*> {};

// Each query here is canonical: read and written again it is the same text.
TEST_P(SceneQueryRoundTripTest, CanonicalQueriesReadBackAsThemselves) {
    // Writing the read query must give back the same text, and reading that again must give an
    // equal SceneQuery, lang and embed included.
    const SceneQuery read = ReadSceneQuery(GetParam());
    EXPECT_EQ(WriteSceneQuery(read), GetParam());
    EXPECT_EQ(ReadSceneQuery(WriteSceneQuery(read)), read);
}

// Source, lens and focal (or ampere_turns) lead even at their defaults, and keys at their defaults
// are left out. Escaped & and + in a picture name stay escaped. ni= values for lens2 keep their
// sign and decimals.
INSTANTIATE_TEST_SUITE_P(
    Queries, SceneQueryRoundTripTest,
    testing::Values(
        "source=sample1&lens=300,300&focal=5",
        "source=sample2&lens=250,320&focal=3.7&spread=2&smooth=1&lang=en",
        "source=sample1&lens=0,600&focal=1&current=reversed&voltage=30&field=bell",
        "source=sample1&lens=300,300&ampere_turns=-1864.5&voltage=12.5",
        "source=bilder/M%C3%BCnze%20%26%20Co%2B.bmp&lens=1,2&focal=9.9&radius_mm=0.25",
        "source=sample1&lens=300,300&focal=3&embed=view",
        "source=sample1&lens=300,300&focal=5&lens2=loop:10:8",
        "source=sample2&lens=1,2&focal=3.7&field=bell&lens2=bell:2.5:0.5:reversed&lang=en",
        "source=sample1&lens=300,300&focal=5&voltage=12.5&lens2=loop:ni=-2000.5:12.25"));

// 37 / 10.0 is the focal length as the window's tenths make it, and it must be written "3.7".
// Voltage 0.1 and spread 10 sit at the ends of their ranges. The result shows focal, voltage and
// spread in that order.
TEST(SceneQueryTest, WritesEveryScenesOwnValuesInTheCanonicalOrder) {
    Scene scene;
    scene.focalLength = 37 / 10.0;  // as the window's tenths give it
    scene.energySpreadPercent = 10;
    scene.voltageKV = 0.1;
    EXPECT_EQ(WriteSceneQuery(scene),
              "source=sample1&lens=300,300&focal=3.7&voltage=0.1&spread=10");
}

TEST(SceneQueryTest, NumbersAreWrittenShortestWithAPoint) {
    // Each number, negatives included, must read back equal to the double written.
    for (const double value : {1.0, 3.7, 0.1, 1000.0, 2271.3, 12.345678901234, 0.001, -1355.2})
        EXPECT_EQ(ReadSceneNumber(SceneNumber(value), true), value) << SceneNumber(value);
    // No exponent and no trailing ".0": 1000 is written "1000".
    EXPECT_EQ(SceneNumber(1000), "1000");
    EXPECT_EQ(SceneNumber(0.1), "0.1");
    EXPECT_EQ(SceneNumber(4.2), "4.2");
}

}  // namespace
}  // namespace lens
