#!/usr/bin/env python3
"""Builds the menu screen templates (phone and tablet) in one style."""
import json, os, sys

# The resources folder of this checkout (tools/screens/../../resources).
RES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources'))
OUT = RES + '/Prefabs/UI'
# `--out DIR` writes the templates elsewhere (the drift check compares them with the committed ones).
if '--out' in sys.argv:
    OUT = sys.argv[sys.argv.index('--out') + 1]

CREAM = [1.0, 0.965, 0.91, 1]
WHITE = [1, 1, 1, 1]
CORAL = [1.0, 0.541, 0.396, 1]
CORAL_DARK = [0.914, 0.416, 0.282, 1]
MINT = [0.498, 0.82, 0.682, 1]
SUN = [1.0, 0.831, 0.361, 1]
SKY = [0.561, 0.796, 0.949, 1]
COCOA = [0.353, 0.243, 0.169, 1]
MUTED = [0.627, 0.533, 0.463, 1]
GREY = [0.788, 0.749, 0.71, 1]
DIM = [0.227, 0.165, 0.125, 0.55]
CLEAR = [1, 1, 1, 0]

def have(path):
    return os.path.exists(f'{RES}/{path}.png')

def ui_sprite(name):
    """A shared picture when it has been drawn; None until then (a solid colour instead)."""
    p = f'Texture/UI/{name}'
    return p if have(p) else None

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def stretch(l=0, b=0, r=0, t=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [l, b], "offsetMax": [-r, -t]}

def node(name, r=None, comps=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n

SLICES = {"Panel": [64, 64, 64, 64], "ButtonPrimary": [48, 56, 48, 48], "ButtonSecondary": [48, 56, 48, 48],
          "ButtonGrey": [48, 56, 48, 48], "Pill": [40, 44, 40, 40], "Bubble": [80, 88, 56, 56], "Overlay": [0, 0, 0, 0]}

def sliced(name, color=WHITE, raycast=True):
    """A 9-slice shared picture; a solid colour until the picture exists."""
    sprite = ui_sprite(name)
    if not sprite:
        return image(color, raycast=raycast)
    return image(color, sprite, raycast=raycast, imageType="Sliced", border=SLICES[name])

BUTTON_PICTURE = {id(CORAL): ("ButtonPrimary", WHITE), id(MINT): ("ButtonSecondary", WHITE),
                  id(GREY): ("ButtonGrey", WHITE)}

def button_image(color):
    picture = BUTTON_PICTURE.get(id(color))
    if picture:
        return sliced(picture[0], picture[1])
    return sliced("Pill", color)

def image(color=WHITE, sprite=None, raycast=True, **kw):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(kw)
    return c

def text(s, size=40, bold=False, color=COCOA, align="MiddleCenter", wrap=True):
    return {"type": "Text", "text": s, "fontSize": size, "bold": bold, "color": color,
            "alignment": align, "wrap": wrap, "raycastTarget": False}

def label(name, s, r, size=40, bold=False, color=COCOA, align="MiddleCenter", active=True):
    return node(name, r, [text(s, size, bold, color, align)], active=active)

def button_comp(**kw):
    c = {"type": "Button"}
    c.update(kw)
    return c

def primary(name, caption, r, color=CORAL, size=44, extra=None, children=None, icon=None):
    caption_rect = stretch(0, 8, 0, 0)
    kids = []
    if icon and ui_sprite(icon):
        kids.append(node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(36, 4), size=(72, 72)), [image(WHITE, ui_sprite(icon), raycast=False, preserveAspect=True)]))
        caption_rect = stretch(96, 8, 24, 0)
    kids = [label("Label", caption, caption_rect, size, True, WHITE if id(color) != id(SUN) else COCOA)] + kids + (children or [])
    return node(name, r, [button_image(color), button_comp()] + (extra or []), kids)

def icon_button(name, icon, fallback, r, color=WHITE, tint=COCOA, children=None):
    """A round-ish icon button: the shared icon when drawn, else a caption."""
    sprite = ui_sprite(icon)
    inner = (node("Icon", rect(pos=(0, 4), size=(72, 72)), [image(WHITE, sprite, raycast=False, preserveAspect=True)]) if sprite
             else label("Icon", fallback, stretch(), 48, True, WHITE))
    face = CORAL if id(color) == id(CORAL) else MINT
    return node(name, r, [button_image(face), button_comp()], [inner] + (children or []))

def screen_root(name, comps, children, bg=CREAM, overlay=False):
    # Popups open over the level screen, whose pieces draw in sorted canvases (orders up to 5).
    canvas = {"type": "Canvas"} if bg is not None else {"type": "Canvas", "overrideSorting": True, "sortingOrder": 10}
    base = [canvas, {"type": "GraphicRaycaster"}]
    if bg is not None:
        base.append(sliced("Overlay", DIM) if overlay else image(bg))
    return node(name, stretch(), base + comps, children)

def panel(name, r, children, color=WHITE):
    return node(name, r, [sliced("Panel", color)], children)

def popup_panel(name, heading, body, size, extra_children=None, active=True, close=None):
    """A full-screen dim layer with a white panel in the middle."""
    w, h = size
    kids = [label("Heading", heading, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -48), size=(w - 96, 80)), 56, True)]
    if body:
        kids.append(label("Body", body, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(w - 112, h - 360)),
                          36, False, COCOA, "UpperLeft"))
    kids += extra_children or []
    layer = [panel("Panel", rect(size=size), kids)]
    # Larger on a tablet, whose canvas is wider in reference units.
    layer[0]["components"].append({"type": "PadScale", "scale": 1.25})
    if close:
        layer.append(close)
    return node(name, stretch(), [sliced("Overlay", DIM)], layer, active=active)

def notice(name, caption, r):
    return node(name, r, [sliced("Pill", COCOA, raycast=False)], [label("Text", caption, stretch(24, 8, 24, 8), 36, True, WHITE)],
                active=False)

def energy_pill(name, r, with_time):
    sprite = ui_sprite("IconEnergy")
    icon = (node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(24, 2), size=(64, 64)), [image(COCOA, sprite, raycast=False, preserveAspect=True)])
            if sprite else node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(64, 64)), [image(SUN, raycast=False)],
                                [label("Bolt", "⚡", stretch(), 40, True, COCOA)]))
    kids = [icon, label("Text", "30", rect((0, 0.5), pivot=(0, 0.5), pos=(100, 2), size=(90, 56)),
                        44, True, COCOA, "MiddleLeft")]
    if with_time:
        kids.append(label("TextTime", "05:00", rect((0, 0.5), pivot=(0, 0.5), pos=(190, 2), size=(120, 48)), 32, True,
                          COCOA, "MiddleLeft"))
    return node(name, r, [sliced("Pill", SUN), button_comp()], kids)

def animals(name, names, y, scale, spacing, active=True):
    kids = []
    n = len(names)
    for i, a in enumerate(names):
        x = (i - (n - 1) / 2) * spacing
        kids.append(node(a, dict(rect(size=(123, 64), pos=(x, 0)), scale=[scale, scale, 1]),
                         [{"type": "AnimalSkeleton", "skeletonData": f"AnimationModel/{a}/Skeleton",
                           "timeScale": 1, "loop": True, "startingAnimation": "Standby"}]))
    return node(name, rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(100, 100)), None, kids, active)

def flat(value):
    """Scalars, number lists and small records of them fit on one line."""
    if isinstance(value, (str, int, float, bool)) or value is None:
        return True
    if isinstance(value, list):
        return all(isinstance(v, (int, float, str)) for v in value)
    if isinstance(value, dict):
        return all(flat(v) and not isinstance(v, dict) for v in value.values())
    return False

def dumps(value, depth=0):
    pad = ' ' * depth
    if flat(value) and (not isinstance(value, dict) or len(json.dumps(value, ensure_ascii=False)) < 220):
        return json.dumps(value, ensure_ascii=False, separators=(', ', ': '))
    if isinstance(value, list):
        return '[\n' + ',\n'.join(pad + ' ' + dumps(v, depth + 1) for v in value) + '\n' + pad + ']'
    items = [f'{pad} {json.dumps(k, ensure_ascii=False)}: {dumps(v, depth + 1)}' for k, v in value.items()]
    return '{\n' + ',\n'.join(items) + '\n' + pad + '}'

def write(name, tree):
    with open(f'{OUT}/{name}.json', 'w', encoding='utf-8') as f:
        f.write(dumps(tree) + '\n')

TEXTS = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'menus_texts.json'), encoding='utf-8'))

# ---------------------------------------------------------------- start screen
def start_ui():
    logo_sprite = ui_sprite("Logo")
    logo = (node("Logo", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(720, 360)), [image(WHITE, logo_sprite, raycast=False)],
                 [label("Text", "萌宠装箱", rect(pos=(0, -40), size=(540, 170)), 110, True, CORAL_DARK)])
            if logo_sprite else
            node("Logo", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(720, 360)), [image(CORAL, raycast=False)],
                 [label("Text", "萌宠装箱", stretch(), 110, True, WHITE)]))
    title = label("Title", "萌宠装箱", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(900, 160)), 120, True, CORAL_DARK)
    sub = label("Subtitle", "把可爱的小动物装进箱子里", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -470), size=(900, 60)), 40, False, MUTED)
    loading = node("Loading", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 548), size=(720, 56)),
                   [{"type": "Slider", "fillRect": "Loading/FillArea/Fill", "interactable": False, "value": 0}],
                   [node("Background", stretch(), [sliced("Pill", WHITE, raycast=False)]),
                    node("FillArea", stretch(), None, [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                                                            [sliced("Pill", SUN, raycast=False)])])])
    loading_caption = label("LoadingText", "小动物们正在赶来…", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 616), size=(600, 48)), 30, False, MUTED)
    play = primary("PlayGame", "开始游戏", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 380), size=(520, 136)), CORAL, 52,
                   extra=[], children=[])
    play["components"][1]["disabledColor"] = [0.85, 0.85, 0.85, 0.6]
    play["components"].append({"type": "DisabledTapHint", "text": "请先勾选同意用户协议和隐私政策", "pointAt": "Consent/tongyi"})
    consent = node("Consent", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(960, 72)), None, [
        node("tongyi", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(72, 72)), [image(CORAL_DARK), button_comp()], [
            node("Box", stretch(5, 5, 5, 5), [image(WHITE, raycast=False)]),
            (node("tongyit", stretch(6, 6, 6, 6), [image(CORAL_DARK, ui_sprite("IconCheck"), raycast=False, preserveAspect=True)], active=False)
             if ui_sprite("IconCheck") else label("tongyit", "√", stretch(), 52, True, CORAL_DARK, active=False))]),
        label("Agree", "我已阅读并同意", rect((0, 0.5), pivot=(0, 0.5), pos=(76, 0), size=(250, 60)), 30, False, COCOA, "MiddleLeft"),
        node("yonghu", rect((0, 0.5), pivot=(0, 0.5), pos=(320, 0), size=(200, 60)), [image(CLEAR), button_comp()],
             [label("Text", "《用户协议》", stretch(), 30, True, CORAL_DARK)]),
        node("xieyi", rect((0, 0.5), pivot=(0, 0.5), pos=(520, 0), size=(200, 60)), [image(CLEAR), button_comp()],
             [label("Text", "《隐私政策》", stretch(), 30, True, CORAL_DARK)]),
        node("Age", rect((0, 0.5), pivot=(0, 0.5), pos=(720, 0), size=(200, 60)), [image(CLEAR), button_comp()],
             [label("Text", "《适龄提示》", stretch(), 30, True, CORAL_DARK)]),
    ])
    def terms(name, heading, body, close):
        return popup_panel(name, heading, None, (880, 1180), active=False, extra_children=[
            label("Body", body, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(784, 840)), 30, False, COCOA, "UpperLeft"),
            primary(close, "我知道了", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(400, 112)), MINT)])
    ages = node("AgeBadge", rect((1, 1), pivot=(1, 1), pos=(-48, -48), size=(136, 160)), [sliced("ButtonSecondary", WHITE, raycast=False)],
                [label("Text", "8+", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(120, 80)), 56, True, WHITE),
                 label("Caption", "适龄提示", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(120, 40)), 24, True, WHITE)])
    root = screen_root("StartUI", [{
        "type": "StartUI", "startGame": "PlayGame", "Loading": "Loading", "Logo": "Logo",
        "Age": "Consent/Age", "AgeL": "AgeL", "Agecl": "AgeL/Panel/Agecl",
        "yonghu": "Consent/yonghu", "yonghul": "yonghul", "yonghucl": "yonghul/Panel/yonghucl",
        "xieyi": "Consent/xieyi", "zhengce": "zhengce", "zhengcecl": "zhengce/Panel/zhengcecl",
        "tongyi": "Consent/tongyi", "tongyit": "Consent/tongyi/tongyit", "PlayGame": "PlayGame",
        "AnimalA": "AnimalA", "AnimalB": "AnimalB"}], [
        title, sub, logo, ages,
        animals("AnimalA", ["Puppy", "Kitty", "Bunny"], 860, 2.3, 320),
        animals("AnimalB", ["Duck", "Puppy", "Kitty", "Bunny", "Fox"], 900, 2.2, 290, active=False),
        loading_caption, loading, play, consent,
        terms("yonghul", "用户协议", TEXTS["agreement"], "yonghucl"),
        terms("zhengce", "隐私政策", TEXTS["privacy"], "zhengcecl"),
        terms("AgeL", "适龄提示", TEXTS["age"], "Agecl"),
    ])
    write("StartUI", root)


def close_x(name, r):
    return icon_button(name, "IconClose", "×", r, CORAL, WHITE)

def ad_button(name, caption, r, reward, path, color=CORAL, extra=None):
    """A rewarded-video button: its BuildBtn asks for a video of `reward`; `path` is the button's
    path from the template root, which its click call names."""
    b = primary(name, caption, r, color, 44, icon="IconVideo",
                extra=[{"type": "BuildBtn", "reward": reward, "AdImage": path + "/Icon"}] + (extra or []))
    b["components"][1]["onClick"] = [{"target": path, "component": "BuildBtn", "method": "Click"}]
    return b

# ---------------------------------------------------------------- main menu
def main_ui():
    topbar = node("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, -48], "sizeDelta": [-96, 160]}, None, [
        energy_pill("MainEnegy", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(340, 120)), True),
        icon_button("MainSetting", "IconSettings", "⚙", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(128, 128)))])
    title = label("Title", "萌宠装箱", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(900, 160)), 120, True, CORAL_DARK)
    sub = label("Subtitle", "三十多种小动物等你来装箱", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -470), size=(900, 60)), 40, False, MUTED)
    logo_sprite = ui_sprite("Logo")
    kids = [topbar]
    if logo_sprite:
        kids.append(node("Logo", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -240), size=(720, 360)), [image(WHITE, logo_sprite, raycast=False)],
                         [label("Text", "萌宠装箱", rect(pos=(0, -40), size=(540, 170)), 110, True, CORAL_DARK)]))
        kids.append(sub)
        sub["rect"]["anchoredPosition"] = [0, -620]
    else:
        kids += [title, sub]
    kids += [
        animals("AnimalA", ["Panda", "Puppy", "Kitty"], 820, 2.4, 330),
        animals("AnimalB", ["Owl", "Panda", "Puppy", "Kitty", "Koala"], 820, 2.2, 300, active=False),
        primary("PlayButton", "开始游戏", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 520), size=(560, 144)), CORAL, 56, icon="IconNext"),
        primary("Gift", "每日礼包", rect((0.5, 0), pivot=(1, 0), pos=(-16, 360), size=(380, 120)), MINT, 44, icon="IconGift"),
        primary("MainCollect", "动物图鉴", rect((0.5, 0), pivot=(0, 0), pos=(16, 360), size=(380, 120)), MINT, 44, icon="IconCollect"),
        notice("MainHit", "图鉴正在制作中，敬请期待", rect((0.5, 0), pos=(0, 260), size=(680, 96))),
        popup_panel("GriftUI", "每日礼包", "看一段视频，领取 10 点体力和 10 个撤销道具，闯关更轻松！", (840, 760), active=False,
                    extra_children=[
                        node("Gifts", rect((0.5, 0.5), pos=(0, -40), size=(600, 140)), None, [
                            node("Energy", rect((0.5, 0.5), pos=(-150, 0), size=(260, 120)), [sliced("Pill", SUN, raycast=False)],
                                 [label("Text", "体力 +10", stretch(), 40, True, COCOA)]),
                            node("Undo", rect((0.5, 0.5), pos=(150, 0), size=(260, 120)), [sliced("Pill", SKY, raycast=False)],
                                 [label("Text", "撤销 +10", stretch(), 40, True, COCOA)])])]),
    ]
    # The popup's watch button and close button are its direct children.
    popup = kids[-1]
    popup["children"] += [
        ad_button("Button", "看视频领取", rect((0.5, 0.5), pos=(0, -260), size=(480, 120)), "MainGrift", "GriftUI/Button"),
        close_x("Close", rect((0.5, 0.5), pos=(380, 340), size=(112, 112)))]
    root = screen_root("MainUI", [{"type": "MainUI", "MainHit": "MainHit", "GriftUI": "GriftUI",
                                   "AnimalA": "AnimalA", "AnimalB": "AnimalB"}], kids)
    write("MainUI", root)

# ---------------------------------------------------------------- stage selection
CHAPTERS = ["第一章", "第二章", "第三章", "第四章", "第五章", "第六章", "第七章", "第八章"]

def chapter_names():
    try:
        cfg = json.load(open(RES + '/Config/mapConfig.json', encoding='utf-8'))
        return [c["name"] for c in cfg["chapters"]]
    except Exception:
        return [""] * 8

def level_button(page, n, first_level, pos, bonus=False):
    absolute = first_level + n - 1
    key = f"Win{first_level + 9}" if bonus else str(absolute)
    star_sprite = ui_sprite("IconStar")
    # The won mark: a sunny badge with a star on the button's upper right.
    star = node("Star", rect((1, 1), pivot=(0.5, 0.5), pos=(-22, -22), size=(68, 68)),
                [sliced("Pill", SUN, raycast=False)],
                [node("Icon", rect(pos=(0, 2), size=(44, 44)), [image(COCOA, star_sprite, raycast=False, preserveAspect=True)])]
                if star_sprite else [label("Text", "★", stretch(), 40, True, COCOA)], active=False)
    kids = [label("Text", str(n), stretch(), 64, True, CLEAR if bonus else WHITE),
            label("Text1", key, rect((0.5, 0), pivot=(0.5, 1), pos=(0, -4), size=(150, 36)), 24, False, MUTED, active=False),
            star]
    if bonus:
        kids.append(label("Bonus", "奖励关", rect((0.5, 0), pivot=(0.5, 1), pos=(0, -2), size=(200, 44)), 30, True, CORAL_DARK))
    return node(f"Level{n}", rect(pos=pos, size=(150, 150)),
                [image(WHITE, "Texture/Unlick/Level_Finished_Icon"), button_comp(), {"type": "StartLevel"}], kids)

def page(index, cols, spacing, top, name_of):
    first = index * 10 + 1
    kids = [label("Text", CHAPTERS[index], rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(700, 96)), 72, True, COCOA),
            label("Name", name_of[index], rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(700, 56)), 40, False, MUTED)]
    for i in range(12):
        r, c = divmod(i, cols)
        x = (c - (cols - 1) / 2) * spacing[0]
        y = top - r * spacing[1]
        kids.append(level_button(index, i + 1, first, (x, y), bonus=i >= 10))
    return node(f"StageUI{index + 1}", stretch(), None, kids, active=index == 0)

def stage_select(name, tablet):
    names = chapter_names()
    cols = 4 if tablet else 3
    spacing = (320, 310) if tablet else (290, 270)
    top = 330 if tablet else 420
    pages = [page(i, cols, spacing, top, names) for i in range(8)]
    sage = node("SageUI", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 200], "offsetMax": [0, -260]}, None, pages)
    topbar = node("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, -48], "sizeDelta": [-96, 160]}, None, [
        icon_button("BackButton", "IconBack", "〈", rect((0, 0.5), pivot=(0, 0.5), size=(128, 128))),
        label("Title", "选择关卡", rect((0.5, 0.5), size=(500, 100)), 64, True, COCOA),
        energy_pill("SUIEnergy", rect((1, 0.5), pivot=(1, 0.5), size=(240, 120)), False)])
    arrows_y = 0
    left = icon_button("Left", "IconArrowLeft", "〈", rect((0, 0.5), pivot=(0, 0.5), pos=(24, arrows_y), size=(112, 112)), CORAL, WHITE)
    right = icon_button("Right", "IconArrowRight", "〉", rect((1, 0.5), pivot=(1, 0.5), pos=(-24, arrows_y), size=(112, 112)), CORAL, WHITE)
    # Above the hint line, not over it.
    qidai = notice("Qidai", "更多关卡正在制作中，敬请期待", rect((0.5, 0), pos=(0, 176), size=(700, 96)))
    hint = label("Hint", "第一关和已通过的关卡免费，其他关卡消耗 5 点体力", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(960, 48)), 30, False, MUTED)
    comp = {"type": name, "backButton": "TopBar/BackButton", "Left": "Left", "Right": "Right",
            "SageUI": "SageUI", "Qidai": "Qidai", "SUIEnergy": "TopBar/SUIEnergy"}
    write(name, screen_root(name, [comp], [topbar, sage, left, right, hint, qidai]))

# ---------------------------------------------------------------- energy
def energy_ui():
    closes = [{"target": "", "component": "EnergyUI", "method": "EnergyOnClose"}]
    # Taps bubble up to the nearest button, so each dim close area is a sibling behind its panel,
    # never a parent of it: a tap on a panel closes nothing.
    tip = popup_panel("EnergyTip", "体力说明",
                      "· 每 5 分钟恢复 1 点体力，最多自动恢复到 30 点。\n· 开始一个新关卡消耗 5 点体力。\n· 第一关和已经通过的关卡不消耗体力。\n· 首次通过第 2 关及以后的关卡，奖励 5 点体力。",
                      (820, 720), active=False)
    tip_panel = tip["children"][0]
    tip_panel["children"].append(primary("EnergyTipOk", "我知道了", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(400, 112)), MINT))
    tip_panel["children"][-1]["components"][1]["onClick"] = closes
    # The area around the explanation hides it, like the screen's other close controls.
    tip_close = node("EnergyTipClose", stretch(), [sliced("Overlay", DIM), button_comp(onClick=closes)])
    tip.pop("components")
    tip["children"] = [tip_close, tip_panel]
    body = popup_panel("Popup", "体力", "体力不够了吗？看一段视频，立即获得 15 点体力。", (840, 820), extra_children=[
        # What the player has now and when the next point comes (EnergyStatus writes it).
        node("Status", rect((0.5, 0.5), pos=(0, 112), size=(760, 56)),
             [text("当前体力", 36, True, CORAL_DARK), {"type": "EnergyStatus"}]),
        node("Energy", rect((0.5, 0.5), pos=(0, -10), size=(300, 140)), [sliced("Pill", SUN, raycast=False)],
             [label("Text", "+15", stretch(), 72, True, COCOA)]),
        # The placement follows the screen the energy screen opened over.
        ad_button("ADbutton", "看视频领取", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 64), size=(480, 120)), "MainEnergy",
                  "Popup/Panel/ADbutton", extra=[{"type": "EnergyVideoPlacement"}]),
        icon_button("ENEnergy", "IconInfo", "?", rect((0, 1), pivot=(0, 1), pos=(32, -32), size=(96, 96)), SKY, WHITE),
        close_x("EnergyCloseTip", rect((1, 1), pivot=(0.5, 0.5), pos=(-24, -24), size=(112, 112)))])
    # The whole dim area closes the screen (its button is added when the screen starts).
    body.pop("components")
    close_area = node("EnergyClose", stretch(), [sliced("Overlay", DIM)])
    root = screen_root("EnergyUI", [{"type": "EnergyUI", "ADbutton": "Popup/Panel/ADbutton",
                                     "ENEnergy": "Popup/Panel/ENEnergy", "EnergyTip": "EnergyTip",
                                     "EnergyClose": "EnergyClose", "EnergyCloseTip": "Popup/Panel/EnergyCloseTip"}],
                       [close_area, body, tip], bg=None)
    write("EnergyUI", root)

# ---------------------------------------------------------------- undo items
def revoke_ui():
    body = popup_panel("Popup", "撤销道具", "撤销道具用完啦！把游戏分享给微信好友，即可获得 3 个撤销道具，放错的小动物可以重新摆放。",
                       (840, 820), extra_children=[
        node("Undo", rect((0.5, 0.5), pos=(0, -20), size=(300, 140)), [sliced("Pill", SKY, raycast=False)],
             [label("Text", "撤销 +3", stretch(), 56, True, COCOA)]),
        primary("ADRevoke", "分享给好友", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 64), size=(480, 120)), MINT, icon="IconShare"),
        close_x("RevokeClose", rect((1, 1), pivot=(0.5, 0.5), pos=(-24, -24), size=(112, 112)))])
    root = screen_root("RevokeUI", [{"type": "RevokeUI", "ADRevoke": "Popup/Panel/ADRevoke",
                                     "RevokeClose": "Popup/Panel/RevokeClose"}], [body], bg=None)
    write("RevokeUI", root)

# ---------------------------------------------------------------- settings
def setting_ui():
    def terms(name, heading, body, close):
        return popup_panel(name, heading, None, (880, 1180), active=False, extra_children=[
            label("Body", body, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(784, 840)), 30, False, COCOA, "UpperLeft"),
            primary(close, "我知道了", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(400, 112)), MINT)])
    def switch_row(name, caption, kind, icon, y):
        # The switch paints itself (colour, knob, 开/关) from the stored choice when it starts.
        knob = node("Knob", rect(pos=(52, 2), size=(88, 80)), [sliced("Pill", WHITE, raycast=False)])
        state = label(kind + "State", "开", rect(pos=(-40, 4), size=(80, 56)), 36, True, WHITE)
        kids = [label("Label", caption, rect((0, 0.5), pivot=(0, 0.5), pos=(88, 0), size=(220, 80)), 44, True, COCOA, "MiddleLeft"),
                node("Switch", rect((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(200, 96)),
                     [sliced("Pill", MINT), button_comp(), {"type": "SoundSwitch", "kind": kind}], [knob, state])]
        if ui_sprite(icon):
            kids.insert(0, node("Icon", rect((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(72, 72)),
                                [image(COCOA, ui_sprite(icon), raycast=False, preserveAspect=True)]))
        return node(name, rect((0.5, 0.5), pos=(0, y), size=(520, 112)), None, kids)
    body = popup_panel("Popup", "设置", None, (800, 880), extra_children=[
        switch_row("MusicRow", "音乐", "Music", "IconMusic", 240),
        switch_row("SoundRow", "音效", "Sound", "IconSound", 116),
        primary("yonghu", "用户协议", rect((0.5, 0.5), pos=(0, -20), size=(520, 120)), MINT),
        primary("xieyi", "隐私政策", rect((0.5, 0.5), pos=(0, -164), size=(520, 120)), MINT),
        label("Version", "萌宠装箱 1.0", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(500, 48)), 30, False, MUTED),
        close_x("Close", rect((1, 1), pivot=(0.5, 0.5), pos=(-24, -24), size=(112, 112)))])
    root = screen_root("SettingUI", [{"type": "SettingUI", "yonghu": "Popup/Panel/yonghu", "yonghul": "yonghul",
                                      "yonghucl": "yonghul/Panel/yonghucl", "xieyi": "Popup/Panel/xieyi",
                                      "xieyil": "xieyil", "xieyicl": "xieyil/Panel/xieyicl"}],
                       [body, terms("yonghul", "用户协议", TEXTS["agreement"], "yonghucl"),
                        terms("xieyil", "隐私政策", TEXTS["privacy"], "xieyicl")], bg=None)
    write("SettingUI", root)

# ---------------------------------------------------------------- story
def plot_ui():
    kids = []
    for i in range(4):
        r, c = divmod(i, 2)
        kids.append(node(f"Plot{i + 1}", rect(pos=(-250 + 500 * c, 300 - 600 * r), size=(460, 560)),
                         [image(CLEAR, f"Texture/MapLevel/{1 + 10 * i}/Background", raycast=False, preserveAspect=True)]))
    root = screen_root("PlotUI", [{"type": "PlotUI", "Plot1": "Plot1", "Plot2": "Plot2", "Plot3": "Plot3", "Plot4": "Plot4"}], kids)
    write("PlotUI", root)

# ---------------------------------------------------------------- collection
def collect_ui():
    names = ["Puppy", "Kitty", "Bunny", "Duck", "Fox", "Panda", "Koala", "Owl", "Penguin"]
    cells = []
    for i, a in enumerate(names):
        r, c = divmod(i, 3)
        cells.append(node(a, rect(pos=(-240 + 240 * c, 200 - 240 * r), size=(200, 200)),
                          [image(CREAM), {"type": "AnimalButton"}],
                          [node("Face", rect(size=(140, 140)), [image(WHITE, f"AnimationModel/{a}/face", raycast=False, preserveAspect=True)])]))
    body = popup_panel("CollectPanel", "动物图鉴", None, (840, 1000), extra_children=cells)
    root = screen_root("CollectUI", [{"type": "CollectUI", "CollectPanel": "CollectPanel",
                                      "CollectImage": [f"CollectPanel/Panel/{a}/Face" for a in names]}], [body], bg=None)
    write("CollectUI", root)

# ---------------------------------------------------------------- share menu
def share_menu():
    def choice(name, caption, x, color, icon):
        sprite = ui_sprite(icon)
        picture = (node("Icon", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -28), size=(104, 104)),
                        [image(WHITE, sprite, raycast=False, preserveAspect=True)]) if sprite
                   else label("Glyph", caption[0], rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(120, 110)), 80, True, WHITE))
        return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(x, -140), size=(280, 220)), [button_image(color), button_comp()],
                    [label("Text", caption, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(260, 56)), 40, True, WHITE), picture])
    sheet = node("Sheet", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                           "sizeDelta": [0, 560]}, [sliced("Panel")], [
        label("Heading", "分享到", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(600, 72)), 56, True),
        
        choice("WeChat", "微信好友", -320, MINT, "IconFriend"),
        choice("Moments", "朋友圈", 0, MINT, "IconMoments"),
        choice("CopyLink", "复制链接", 320, CORAL, "IconLink"),
        primary("Close", "取消", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(880, 104)), GREY)])
    root = node("ShareMenu", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1080, 1920]}, [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"}], [node("Dim", stretch(), [sliced("Overlay", DIM), button_comp()]), sheet])
    write("ShareMenu", root)

# ---------------------------------------------------------------- local advert video
def ad_video():
    """The rewarded video of builds without an ad network, drawn over everything."""
    w, h = 880, 1120
    screen = node("Screen", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(760, 560)), [sliced("Pill", SKY, raycast=False)], [
        animals("Animals", ["Bunny", "Kitty", "Puppy"], 200, 2.0, 230),
        node("Tag", rect((0, 1), pivot=(0, 1), pos=(24, -24), size=(112, 64)), [sliced("Pill", COCOA, raycast=False)],
             [label("Text", "广告", stretch(0, 4, 0, 0), 30, True, WHITE)])])
    countdown = node("Countdown", rect((0.5, 1), pivot=(0.5, 0.5), pos=(332, -184), size=(128, 96)), [sliced("Pill", SUN, raycast=False)],
                     [label("Text", "5", stretch(0, 6, 0, 0), 44, True, COCOA)])
    progress = node("Progress", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -752), size=(760, 48)),
                    [{"type": "Slider", "fillRect": "Card/Progress/FillArea/Fill", "interactable": False, "value": 0}],
                    [node("Background", stretch(), [sliced("Pill", GREY, raycast=False)]),
                     node("FillArea", stretch(), None, [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                                                             [sliced("Pill", SUN, raycast=False)])])])
    card = node("Card", rect(size=(w, h)), [sliced("Panel")], [
        label("Heading", "观看视频领取奖励", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -48), size=(w - 96, 80)), 56, True),
        screen, countdown, progress,
        label("Hint", "看完视频即可领取奖励，中途关闭没有奖励哦", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -824), size=(w - 112, 56)), 36, False, MUTED),
        label("Done", "奖励已发放，快去看看吧！", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -824), size=(w - 112, 56)), 40, True, CORAL_DARK, active=False),
        primary("VideoClose", "关闭", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(440, 120)), GREY, icon="IconClose"),
        primary("VideoDone", "完成", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(440, 120)), CORAL, icon="IconCheck")])
    card["children"][-1]["active"] = False
    root = node("AdVideo", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1080, 1920]}, [
        {"type": "Canvas", "sortingOrder": 200},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"}], [node("Dim", stretch(), [sliced("Overlay", DIM)]), card])
    write("AdVideo", root)

# ---------------------------------------------------------------- real-name certification
def cert_panel():
    """The certification panel: its own canvas over every screen, created by the compliance
    manager; the form and each notice sit on their own dim layer and pop in."""
    root_path = ""
    def call(method):
        return [{"target": root_path, "component": "CertifictionPanel", "method": method}]
    def cert_button(name, caption, r, color, method):
        b = primary(name, caption, r, color)
        b["components"][1]["onClick"] = call(method)
        return b
    def link(name, caption, r, method):
        return node(name, r, [image(CLEAR), button_comp(onClick=call(method))],
                    [label("Text", caption, stretch(), 30, True, CORAL_DARK)])
    def layer(name, size, kids):
        return node(name, stretch(), [sliced("Overlay", DIM)],
                    [node("Panel", rect(size=size), [sliced("Panel"), {"type": "PopIn"}], kids)], active=False)
    def cert_notice(name, heading, body, size, buttons, status=False):
        nw, nh = size
        body_h = nh - 360 - (168 if status else 0)
        kids = [label("Heading", heading, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -48), size=(nw - 96, 80)), 56, True),
                label("Body", body, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160), size=(nw - 112, body_h)),
                      36, False, COCOA, "UpperLeft")]
        if status:
            kids.append(label("Status", "", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -160 - body_h - 8), size=(nw - 112, 96)),
                              30, True, CORAL_DARK))
        return layer(name, size, kids + buttons)
    def field(name, placeholder, r, limit):
        inner = stretch(32, 8, 32, 0)
        return node(name, r, [sliced("Pill", CREAM),
                              {"type": "InputField", "textComponent": f"CertifictionWindow/Panel/{name}/Text",
                               "placeholder": f"CertifictionWindow/Panel/{name}/Placeholder", "characterLimit": limit,
                               "caretColor": COCOA, "caretWidth": 3}],
                    [node("Placeholder", inner, [dict(text(placeholder, 40, False, MUTED, "MiddleLeft"), wrap=False)]),
                     node("Text", inner, [dict(text("", 40, False, COCOA, "MiddleLeft"), wrap=False)])])
    w, h = 920, 1320
    def top(y, height, width=w - 112):
        return rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(width, height))
    form = layer("CertifictionWindow", (w, h), [
        label("Heading", "实名认证", top(-48, 80), 56, True),
        label("Intro", TEXTS["cert_intro"], top(-150, 260), 36, False, COCOA, "UpperLeft"),
        label("NameLabel", "真实姓名", top(-440, 56), 36, True, COCOA, "MiddleLeft"),
        field("NameInput", "请输入身份证上的姓名", top(-504, 112), 20),
        label("IdLabel", "身份证号", top(-648, 56), 36, True, COCOA, "MiddleLeft"),
        field("IdInput", "请输入 18 位身份证号码", top(-712, 112), 20),
        label("Privacy", "信息仅用于实名认证核验，我们不会保存明文。", top(-848, 48), 30, False, MUTED),
        # Filled in by the panel while a check runs or when the check cannot be reached.
        label("CheckStatus", "", top(-912, 96), 30, True, CORAL_DARK),
        primary("SubmitBtn", "提交认证", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(560, 120)), CORAL),
        link("Policy", "查看《未成年人防沉迷规定》", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 64), size=(600, 64)), "OnClickDetailInfo")])
    ok = lambda name, caption, method, color=MINT: cert_button(
        name, caption, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(400, 112)), color, method)
    notices = [
        cert_notice("NonFinishTip", "实名认证提示", TEXTS["cert_nonfinish"], (840, 640),
                    [ok("Confirm", "去认证", "NonFinishTipConfirm", CORAL)]),
        cert_notice("firstTip", "认证未通过", TEXTS["cert_first"], (840, 600), [ok("Confirm", "重新填写", "FirstConfirm")]),
        cert_notice("SecondTip", "今日次数已用完", TEXTS["cert_second"], (840, 640), [ok("Confirm", "我知道了", "SecondConfirm")]),
        cert_notice("IDNotCorrectWindow", "身份证号有误", TEXTS["cert_id"], (840, 520), [ok("Confirm", "重新填写", "HideIDWindow")]),
        cert_notice("NameNotCorrectWindow", "姓名有误", TEXTS["cert_name"], (840, 480), [ok("Confirm", "重新填写", "HideNameWindow")]),
        cert_notice("NonAdultTip", "防沉迷提示", TEXTS["cert_nonadult"], (840, 760), [
            cert_button("ChildQuit", "退出游戏", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 136), size=(400, 112)), CORAL, "ChildQuit"),
            link("Policy", "查看《未成年人防沉迷规定》", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 48), size=(600, 64)), "OnClickDetailInfo")],
                    status=True),
    ]
    # The submit button is wired by the panel itself (SubmitBtn), the others by template calls.
    comp = {"type": "CertifictionPanel", "allWinParent": "", "nameInput": "CertifictionWindow/Panel/NameInput",
            "idInput": "CertifictionWindow/Panel/IdInput", "firstTip": "firstTip", "SecondTip": "SecondTip",
            "NonFinishTip": "NonFinishTip", "NonAdultTip": "NonAdultTip", "CertifictionWindow": "CertifictionWindow",
            "IDNotCorrectWindow": "IDNotCorrectWindow", "NameNotCorrectWindow": "NameNotCorrectWindow",
            "SubmitBtn": "CertifictionWindow/Panel/SubmitBtn", "CheckStatus": "CertifictionWindow/Panel/CheckStatus",
            "NonAdultStatus": "NonAdultTip/Panel/Status"}
    root = node("CertifictionPanel", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [1080, 1920]}, [
        {"type": "Canvas", "sortingOrder": 50},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"}, comp], [form] + notices)
    write("CertifictionPanel", root)

if __name__ == '__main__':
    start_ui(); main_ui(); stage_select("StageSelectUI", False); stage_select("StageSelectUIIPAD", True)
    energy_ui(); revoke_ui(); setting_ui(); plot_ui(); collect_ui(); share_menu(); ad_video(); cert_panel()
