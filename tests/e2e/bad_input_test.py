#!/usr/bin/env python3
"""Bad input at the edges: damaged or missing files under a copy of assets/, and bad command-line values.

Every case must end the program with exit code 2 and one line on stderr that names what is wrong (the file
and the key for a content fault) -- never a crash, a hang, a sanitizer report or a silent default -- and
leave no data directory behind. The content faults are played headless and again in a window (under
xvfb-run when there is no display), where the window's start-up runs beside the content check.

    bad_input_test.py [--windowed] BIN ASSETS_DIR    (--windowed: only the content faults, in a window)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

LONG = "9" * 100_000


def edit_json(path, change):
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    change(document)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f)


def truncate(path, keep=None):
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data[: len(data) // 2 if keep is None else keep])


def overwrite(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def first_level_key(document):
    document["aiOutfit"]["concepts"] = "none"


def wardrobe_key(document):
    document["variations"][0]["clothingType"] = 7


# (name, damage to the assets copy or None, extra arguments, texts the error line must hold)
CASES = [
    ("level asset missing", lambda a: os.remove(f"{a}/Data/Levels/Level1.json"), [], ["Level1"]),
    ("level asset cut short", lambda a: truncate(f"{a}/Data/Levels/Level1.json"), [], ["Level1.json"]),
    ("level asset key of the wrong type", lambda a: edit_json(f"{a}/Data/Levels/Level1.json", first_level_key), [],
     ["Level1.json", "aiOutfit"]),
    ("later level asset damaged", lambda a: overwrite(f"{a}/Data/Levels/Level4.json", "[]"), [], ["Level4.json"]),
    ("wardrobe missing", lambda a: os.remove(f"{a}/Data/Wardrobe.json"), [], ["Wardrobe"]),
    ("wardrobe key of the wrong type", lambda a: edit_json(f"{a}/Data/Wardrobe.json", wardrobe_key), [],
     ["Wardrobe.json", "clothingType"]),
    ("names pool missing", lambda a: os.remove(f"{a}/Data/Names.json"), [], ["Names"]),
    ("names pool not JSON", lambda a: overwrite(f"{a}/Data/Names.json", '{"names": ["Lina",'), [], ["Names.json"]),
    ("names pool of the wrong type", lambda a: overwrite(f"{a}/Data/Names.json", '{"names": 3}'), [],
     ["Names.json", "names"]),
    ("shop catalogue with a wrong element id",
     lambda a: edit_json(f"{a}/Data/Shop.json", lambda d: d["tabs"][1]["elements"][3].update(elementID=104)), [],
     ["Shop.json", "tabs[1].elements[3].elementID"]),
    ("shop catalogue with three tabs", lambda a: edit_json(f"{a}/Data/Shop.json", lambda d: d["tabs"].pop()), [],
     ["Shop.json", "tabs"]),
    ("shop pictures missing", lambda a: os.remove(f"{a}/Shop/Pictures.json"), [], ["Shop/Pictures"]),
    ("cipher settings missing", lambda a: os.remove(f"{a}/Settings/SaveCipher.json"), [], ["SaveCipher"]),
    ("cipher settings too short", lambda a: overwrite(f"{a}/Settings/SaveCipher.json",
                                                      '{"passPhrase": "short", "initVector": "k3Vq8Lp2Tz6Mx0Nb"}'),
     [], ["SaveCipher.json", "passPhrase"]),
    ("SDK configuration missing", lambda a: os.remove(f"{a}/Tavik/TavikConfig.json"), [], ["TavikConfig"]),
    ("SDK configuration not JSON", lambda a: overwrite(f"{a}/Tavik/TavikConfig.json", "{ not json"), [],
     ["TavikConfig", "invalid"]),
    ("SDK configuration key of the wrong type", lambda a: edit_json(f"{a}/Tavik/TavikConfig.json",
                                                                    lambda d: d.update(enableAds="yes")),
     [], ["TavikConfig.json", "enableAds"]),
    ("string table missing", lambda a: os.remove(f"{a}/Data/Strings.json"), [], ["Data/Strings"]),
    ("string table entry without English", lambda a: edit_json(f"{a}/Tavik/TavikStrings.json",
                                                               lambda d: d.update({"tavik.opinion.send": {"zh": "发送"}})),
     [], ["Tavik/TavikStrings", "tavik.opinion.send", "en"]),
    ("ad network's string table not JSON", lambda a: overwrite(f"{a}/Services/AdNetworkStrings.json", '{"adnetwork.badge":'),
     [], ["AdNetworkStrings"]),
    ("picture index missing", lambda a: os.remove(f"{a}/Wardrobe/Pictures.json"), [], ["Pictures"]),
    ("picture index of the wrong shape", lambda a: overwrite(f"{a}/Wardrobe/Pictures.json", '{"atlases": 1}'), [],
     ["Pictures.json", "atlases"]),
    ("picture cut short", lambda a: truncate(f"{a}/Wardrobe/Gala.png"), [], ["Gala.png"]),
    ("picture missing", lambda a: os.remove(f"{a}/Wardrobe/Beach.png"), [], ["Beach.png"]),
    ("picture not a PNG", lambda a: overwrite(f"{a}/Wardrobe/Date.png", "GIF89a"), [], ["Date.png"]),
    # Bad command-line values.
    ("seed not a number", None, ["--seed", "abc"], ["--seed", "abc"]),
    ("negative level count", None, ["--levels", "-1"], ["--levels"]),
    ("empty window", None, ["--window", "0x0"], ["window", "0x0"]),
    ("over-long value", None, ["--seed", LONG], ["--seed", "too long"]),
    ("over-long frames value", None, ["--frames", LONG], ["--frames", "too long"]),
    ("unknown autoplay mode", None, ["--autoplay", "sloppy"], ["--autoplay", "sloppy"]),
    ("unknown option", None, ["--levels-max", "3"], ["--levels-max"]),
    ("A/B value that is no variant", None, ["--ab", "clothing_change_exp=Z"], ["clothing_change_exp", "Z"]),
    ("empty A/B value", None, ["--ab", "clothing_change_exp="], ["clothing_change_exp"]),
    ("over-long A/B value", None, ["--ab", "sample_opponent=" + LONG], ["--ab", "too long"]),
    ("empty data directory", None, ["--data-dir", ""], ["--data-dir"]),
    ("data directory in /proc", None, ["--data-dir", "/proc"], ["/proc"]),
    ("unwritable data directory", None, ["--data-dir", "/proc/runway-rivals"], ["/proc/runway-rivals"]),
    ("data directory that is a file", None, ["--data-dir", "{tmp}/a-file"], ["a-file", "not a directory"]),
    ("over-long data directory", None, ["--data-dir", "/tmp/" + "d" * 300], ["--data-dir", "too long"]),
    ("screenshot into a missing directory", None, ["--screenshot", "{tmp}/no/such/dir/shot.png"],
     ["no/such/dir"]),
]


def run_case(binary, assets, damage, extra, windowed):
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "assets")
        shutil.copytree(assets, root)
        if damage:
            damage(root)
        with open(os.path.join(tmp, "a-file"), "w") as f:
            f.write("not a directory\n")
        extra = [arg.replace("{tmp}", tmp) for arg in extra]
        args = [binary, "--window", "540x960"] if windowed else [binary, "--headless"]
        args += ["--fast", "--frames", "600", "--autoplay", "good", "--seed", "1", "--data-dir",
                 os.path.join(tmp, "data")]
        # A later option of the same name replaces nothing: drop the defaults the case sets itself.
        for option in ("--seed", "--frames", "--autoplay", "--data-dir"):
            if option in extra:
                i = args.index(option)
                del args[i : i + 2]
        env = dict(os.environ, RR_ASSETS_DIR=root, XDG_DATA_HOME=os.path.join(tmp, "xdg"))
        if windowed:  # Mesa leaks a few blocks at exit that the leak check cannot name (see sandbox_smoke.sh)
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        try:
            done = subprocess.run(args + extra, env=env, capture_output=True, text=True, errors="replace",
                                  timeout=120, stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            return None, "did not end within 120 s", []
        # Neither the chosen data directory nor the default one may have been made.
        written = [d for d in ("data", "xdg") if os.path.exists(os.path.join(tmp, d))]
        return done.returncode, done.stderr, written


def main():
    args = sys.argv[1:]
    windowed_only = args[:1] == ["--windowed"]
    binary, assets = args[1:] if windowed_only else args
    display = bool(os.environ.get("DISPLAY"))
    runs = [] if windowed_only else [(case, False) for case in CASES]
    if windowed_only or display:
        runs += [(case, True) for case in CASES if case[1]]
    failures = 0
    for (name, damage, extra, needles), windowed in runs:
        name += " (in a window)" if windowed else ""
        code, err, written = run_case(binary, assets, damage, extra, windowed)
        lines = [line for line in err.splitlines() if line.strip()]
        problems = [f"made {', '.join(written)} under the run's directory"] if written else []
        if code != 2:
            problems.append(f"exit code {code}, expected 2")
        if len(lines) != 1:
            problems.append(f"{len(lines)} lines on stderr, expected one")
        elif not lines[0].startswith("runway-rivals: "):
            problems.append("the line does not begin 'runway-rivals: '")
        elif len(lines[0]) > 400:
            problems.append(f"a line of {len(lines[0])} characters")
        text = " ".join(lines)
        for needle in needles:
            if needle not in text:
                problems.append(f"the error does not name '{needle}'")
        if problems:
            failures += 1
            print(f"FAIL {name}: " + "; ".join(problems))
            for line in (lines or ["(nothing on stderr)"])[:6]:
                print(f"    {line[:300]}")
        else:
            print(f"ok   {name}: {lines[0]}")
    print(f"{len(runs) - failures} of {len(runs)} cases pass")
    if not windowed_only and not display:
        if shutil.which("xvfb-run"):
            failures += subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", sys.executable,
                                        os.path.abspath(__file__), "--windowed", binary, assets]).returncode != 0
        else:
            print("SKIP the content faults in a window: no display and no xvfb-run")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
