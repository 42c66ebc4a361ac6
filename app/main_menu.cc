/*
 * Builds the window's menu bar as named Qt objects and returns pointers through which callers
 * reach the entries. Entries appear in creation order, so BuildMainMenu must run before
 * BuildDataMenu for データ to stand last. The returned structs own nothing: each menu belongs to the
 * bar, and each command to the menu or bar it was added to.
 */
#include "app/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kanaboshi {
namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  // A menu's entry in the bar is a separate QAction, so it needs the name too for a search among
  // actions to find it.
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

QAction* AddCommand(QWidget* owner, const char* name, const QString& caption) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QLatin1String(name));
  // Being the action's parent only settles ownership; without this call the entry would not be
  // shown.
  owner->addAction(action);
  return action;
}

}  // namespace

MainMenu BuildMainMenu(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  // Kept inside the window, so the client area lies where the layout says.
  bar->setNativeMenuBar(false);
  MainMenu m;
  m.main = AddMenu(bar, "Main", QStringLiteral("メイン"));
  m.n1 = AddCommand(m.main, "N1", QStringLiteral("予想"));
  m.exit1 = AddCommand(m.main, "Exit1", QStringLiteral("終了"));
  m.n5 = AddMenu(bar, "N5", QStringLiteral("サポート"));
  m.saport = AddCommand(m.n5, "Saport", QStringLiteral("サポート"));
  m.update = AddCommand(m.n5, "Update", QStringLiteral("選手データ更新"));
  m.update->setEnabled(false);
  m.help = AddCommand(bar, "Help", QStringLiteral("ヘルプ"));
  m.n2 = AddMenu(bar, "N2", QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ"));
  m.n3 = AddCommand(m.n2, "N3", QStringLiteral("情報"));
  m.hp1 = AddCommand(m.n2, "HP1", QStringLiteral("Tsukishiro HomePageへ"));
  return m;
}

DataMenu BuildDataMenu(QMainWindow* window) {
  DataMenu d;
  d.menu = AddMenu(window->menuBar(), "DataMenu", QStringLiteral("データ(&D)"));
  d.check = AddCommand(d.menu, "DataCheck", QStringLiteral("データ点検(&C)..."));
  d.register_round = AddCommand(d.menu, "RegisterRound", QStringLiteral("組み合わせを登録(&A)..."));
  d.enter_results = AddCommand(d.menu, "EnterResults", QStringLiteral("結果と払戻金(&R)..."));
  d.edit_ratings = AddCommand(d.menu, "EditRatings", QStringLiteral("レーティング(&T)..."));
  return d;
}

}  // namespace kanaboshi
