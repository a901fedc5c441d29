"""Pictures of the screens around the campaign: the endless mode, the daily boss, daily tasks,
sign-in awards, achievements and the score table. Same kit and look as the shop boards."""
from common import FONT_TITLE, canvas
from screen_kit import (BLUE, GOLD, GREEN, ORANGE, PURPLE, RED, TEAL, WHITE, WOOD, button, button_pair, draw_star,
                        icon_check, plaque, save, wood_board, words)

TITLE_FILL = (WHITE, (1.0, 0.88, 0.55))


def boards():
    # One board for every list screen: 720 x 440 leaves the 800 x 480 screen a margin all round.
    surf, _ = wood_board(720, 440, seed=83)
    save(surf, "ui_Modes_Board.png")
    # The small board of single results (game over, sign-in, daily boss).
    surf, _ = wood_board(520, 400, seed=89)
    save(surf, "ui_Modes_SmallBoard.png")
    # A row behind each task, achievement or table line, and the lighter one for a highlighted line.
    surf, _ = plaque(620, 54, color=(0.96, 0.88, 0.66))
    save(surf, "ui_Modes_Row.png")
    surf, _ = plaque(620, 54, color=(1.0, 0.95, 0.55))
    save(surf, "ui_Modes_RowLit.png")
    surf, _ = plaque(300, 34, color=(0.96, 0.88, 0.66))
    save(surf, "ui_Modes_Line.png")
    surf, _ = plaque(300, 34, color=(1.0, 0.95, 0.55))
    save(surf, "ui_Modes_LineLit.png")
    surf, _ = plaque(150, 120, color=(0.96, 0.88, 0.66), radius=16)
    save(surf, "ui_Modes_Day.png")
    surf, _ = plaque(150, 120, color=(1.0, 0.95, 0.55), radius=16)
    save(surf, "ui_Modes_DayLit.png")
    for name, filled in (("ui_Modes_Star.png", True), ("ui_Modes_StarEmpty.png", False)):
        s, c = canvas(22, 22)
        draw_star(c, 11, 11, 9.5, filled=filled, lw=2)
        save(s, name)


def titles():
    for name, text in (("Scores", "Score Table"), ("Tasks", "Daily Tasks"), ("Achievements", "Achievements"),
                       ("SignIn", "Daily Gift"), ("DailyBoss", "Daily Boss"), ("GameOver", "Game Over")):
        words("ui_Modes_Title_%s.png" % name, text, size=40, face=FONT_TITLE, fill=TITLE_FILL)
    for name, text in (("Endless", "Endless"), ("Stages", "Stages"), ("Score", "Score"), ("Best", "Best"),
                       ("Rank", "Rank"), ("NoRank", "Not in the ten best")):
        words("ui_Modes_Word_%s.png" % name, text, size=22, face=FONT_TITLE, fill=(WHITE, GOLD))
    words("ui_Modes_Word_Empty.png", "-", size=22)
    words("ui_DailyBoss_Tried.png", "Today's boss is waiting no more. A new one comes tomorrow!", size=24,
          max_w=420)
    words("ui_DailyBoss_Locked.png", "The daily boss opens when you reach stage 8.", size=24, max_w=420)
    words("ui_DailyBoss_Next.png", "Next boss in", size=22, face=FONT_TITLE, fill=(WHITE, GOLD))
    words("ui_DailyBoss_Win.png", "Win to get:", size=22, face=FONT_TITLE, fill=(WHITE, GOLD))
    words("ui_DailyBoss_Health.png", "and full health", size=20)
    words("ui_SignIn_Today.png", "Here is today's gift!", size=24)
    words("ui_Realive_Free.png", "One free revive for this run!", size=26, max_w=360)
    words("ui_DailyBoss_Won.png", "Boss beaten!", size=34, face=FONT_TITLE, fill=(WHITE, GOLD))
    words("ui_DailyBoss_Lost.png", "The boss won this time. A new one comes tomorrow.", size=24, max_w=420)


def buttons():
    # Main menu: a column of labelled buttons at the left of the play button.
    for base, pal, label in (("ui_mainmenu_endless", ORANGE, "Endless"), ("ui_mainmenu_tasks", GREEN, "Tasks"),
                             ("ui_mainmenu_achieve", PURPLE, "Awards"), ("ui_mainmenu_scores", BLUE, "Scores")):
        button_pair(base, 150, 56, palette=pal, label=label, label_size=24)
    button_pair("ui_DailyBoss_Btn", 150, 52, palette=RED, label="Daily Boss", label_size=22)
    button_pair("ui_DailyBoss_Fight", 170, 64, palette=RED, label="Fight!", label_size=30)
    button_pair("ui_Modes_Claim", 110, 46, palette=GREEN, label="Claim", label_size=22)
    save(button(110, 46, palette=WOOD, label="Claim", label_size=22, pressed=True), "ui_Modes_Claim_3.png")
    button_pair("ui_Modes_Ok", 150, 60, palette=GREEN, label="OK", label_size=28)
    button_pair("ui_Endless_Retry", 150, 60, palette=ORANGE, label="Retry", label_size=26)
    button_pair("ui_Endless_Back", 150, 60, palette=BLUE, label="Back", label_size=26)
    button_pair("ui_Modes_Tab_Endless", 130, 44, palette=TEAL, label="Endless", label_size=20)
    button_pair("ui_Modes_Tab_Stages", 130, 44, palette=TEAL, label="Stages", label_size=20)
    # A finished and claimed line.
    s, c = canvas(46, 46)
    c.translate(23, 23)
    icon_check(c, 18)
    save(s, "ui_Modes_Done.png")


def generate():
    boards()
    titles()
    buttons()
