// The menu bar: メイン, サポート, ヘルプ and ﾎｰﾑﾍﾟｰｼﾞ with their entries, then データ.
#ifndef KANABOSHI_APP_MAIN_MENU_H_
#define KANABOSHI_APP_MAIN_MENU_H_

class QAction;
class QMainWindow;
class QMenu;

namespace kanaboshi {

// The entries that handlers connect to or change. Each object carries the
// design name of its entry.
struct MainMenu {
  QMenu* main = nullptr;  // Main
  QAction* n1 = nullptr;  // 予想
  QAction* exit1 = nullptr;
  QMenu* n5 = nullptr;
  QAction* saport = nullptr;
  QAction* update = nullptr;  // created disabled; nothing enables it
  QAction* help = nullptr;    // a command on the bar itself
  QMenu* n2 = nullptr;
  QAction* n3 = nullptr;
  QAction* hp1 = nullptr;
};

// Builds the menu bar of `window` in its design order and states.
MainMenu BuildMainMenu(QMainWindow* window);

// データ, to the right of the design's menus: the commands that change or
// check the data files.
struct DataMenu {
  QMenu* menu = nullptr;  // DataMenu
  QAction* check = nullptr;
  QAction* register_round = nullptr;
  QAction* enter_results = nullptr;
  QAction* edit_ratings = nullptr;
};

// Adds データ(&D) after the last menu of `window`'s menu bar.
DataMenu BuildDataMenu(QMainWindow* window);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_MAIN_MENU_H_
