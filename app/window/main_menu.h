// The menu bar: メイン, サポート, ヘルプ and ﾎｰﾑﾍﾟｰｼﾞ with their entries, then
// データ with the commands on the data files, the report and the mark sheet's
// output and the pools and league files, then 分析 with the chances, the
// ticket, the checks of both and what the round's lines would pay.
#ifndef KANABOSHI_APP_WINDOW_MAIN_MENU_H_
#define KANABOSHI_APP_WINDOW_MAIN_MENU_H_

class QAction;
class QMainWindow;
class QMenu;

namespace kanaboshi {

// The entries that handlers connect to or change. Each object carries the
// design name of its entry as its objectName.
struct MainMenu {
  QMenu* main = nullptr;            // Main
  QAction* predict = nullptr;       // N1 予想
  QAction* exit = nullptr;          // Exit1
  QMenu* support_menu = nullptr;    // N5
  QAction* support = nullptr;       // Saport
  QAction* update = nullptr;        // Update: created disabled; nothing enables it
  QAction* help = nullptr;          // Help: a command on the bar itself
  QMenu* home_page_menu = nullptr;  // N2
  QAction* info = nullptr;          // N3
  QAction* home_page = nullptr;     // HP1
  // データ: the commands on the data files above a separator (BuildDataMenu
  // adds them), then the outputs of the run below it.
  QMenu* data = nullptr;             // DataMenu
  QAction* data_outputs = nullptr;   // the separator
  QAction* ledger_report = nullptr;  // disabled until the window has run
  QAction* save_sheet = nullptr;     // both disabled while no round is shown
  QAction* print_sheet = nullptr;
  // 分析: views over the walk-forward forecasts. Each entry stays disabled
  // until the window connects its dialog.
  QMenu* analysis = nullptr;      // AnalysisMenu
  QAction* forecast = nullptr;    // 勝敗の確率
  QAction* ticket = nullptr;      // 予算で買い目
  QAction* evaluation = nullptr;  // 予想の検証
  QAction* strategies = nullptr;  // 戦略の比較
  QAction* value = nullptr;       // 期待値
};

// Builds the menu bar of `window` in its design order and states.
MainMenu BuildMainMenu(QMainWindow* window);

// The commands of データ that check or change the data files.
struct DataMenu {
  QAction* check = nullptr;
  QAction* register_round = nullptr;
  QAction* enter_results = nullptr;
  QAction* edit_ratings = nullptr;
  QAction* undo = nullptr;
  // At the menu's end, below the run's outputs.
  QAction* pools_info = nullptr;
  QAction* league_results = nullptr;
};

// Adds the data file commands at the top of `menu`'s データ, above the run's
// outputs, and those of the files beside the round cards at its end.
DataMenu BuildDataMenu(const MainMenu& menu);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_MAIN_MENU_H_
