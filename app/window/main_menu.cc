/*
 * Builds the menu bar in two passes that share the データ menu. BuildMainMenu creates the menus and
 * returns pointers to their entries, among them a separator; BuildDataMenu takes that result and
 * inserts commands in front of the separator, so it has to run second, and once per bar. The
 * returned structs own nothing: Qt deletes the entries with the menus and the bar that are their
 * parents.
 */
#include "app/window/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kanaboshi {
namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  // The bar shows a menu through this action, an object of its own, so both carry the name.
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

// Adds the command before `before`, or at the end when that is null.
QAction* AddCommand(QWidget* owner, const char* name, const QString& caption,
                    QAction* before = nullptr) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QLatin1String(name));
  // Being the action's parent does not yet show it in `owner`; inserting it does.
  owner->insertAction(before, action);
  return action;
}

}  // namespace

MainMenu BuildMainMenu(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  // Kept inside the window, so the client area lies where the layout says.
  bar->setNativeMenuBar(false);
  MainMenu m;
  m.main = AddMenu(bar, "Main", QStringLiteral("メイン"));
  m.predict = AddCommand(m.main, "N1", QStringLiteral("予想"));
  m.exit = AddCommand(m.main, "Exit1", QStringLiteral("終了"));
  m.support_menu = AddMenu(bar, "N5", QStringLiteral("サポート"));
  m.support = AddCommand(m.support_menu, "Saport", QStringLiteral("サポート"));
  m.update = AddCommand(m.support_menu, "Update", QStringLiteral("選手データ更新"));
  m.update->setEnabled(false);
  // Its owner is the bar, so it triggers directly instead of opening a menu. The order of these
  // calls places it between N5 and N2.
  m.help = AddCommand(bar, "Help", QStringLiteral("ヘルプ"));
  m.home_page_menu = AddMenu(bar, "N2", QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ"));
  m.info = AddCommand(m.home_page_menu, "N3", QStringLiteral("情報"));
  m.home_page = AddCommand(m.home_page_menu, "HP1", QStringLiteral("Tsukishiro HomePageへ"));
  m.data = AddMenu(bar, "DataMenu", QStringLiteral("データ(&D)"));
  // A menu hides a separator with nothing above it.
  m.data_outputs = m.data->addSeparator();
  // The letters after & differ within the menu: L, S, P here and C, A, R, T, U, I, G in
  // BuildDataMenu. A repeated letter would only move the selection between its entries instead of
  // triggering one.
  m.ledger_report = AddCommand(m.data, "LedgerReport", QStringLiteral("成績表(&L)..."));
  m.save_sheet = AddCommand(m.data, "SaveSheet", QStringLiteral("マークシートを保存(&S)..."));
  m.print_sheet = AddCommand(m.data, "PrintSheet", QStringLiteral("マークシートを印刷(&P)..."));
  for (QAction* entry : {m.ledger_report, m.save_sheet, m.print_sheet}) entry->setEnabled(false);
  m.analysis = AddMenu(bar, "AnalysisMenu", QStringLiteral("分析(&A)"));
  m.forecast = AddCommand(m.analysis, "ForecastDialog", QStringLiteral("勝敗の確率(&F)..."));
  m.ticket = AddCommand(m.analysis, "TicketDialog", QStringLiteral("予算で買い目(&B)..."));
  m.evaluation = AddCommand(m.analysis, "EvaluationDialog", QStringLiteral("予想の検証(&V)..."));
  m.strategies = AddCommand(m.analysis, "StrategyDialog", QStringLiteral("戦略の比較(&S)..."));
  m.value = AddCommand(m.analysis, "ValueDialog", QStringLiteral("期待値(&E)..."));
  for (QAction* entry : {m.forecast, m.ticket, m.evaluation, m.strategies, m.value}) {
    entry->setEnabled(false);
  }
  return m;
}

DataMenu BuildDataMenu(const MainMenu& menu) {
  QAction* const outputs = menu.data_outputs;
  DataMenu d;
  // Each insert lands directly above the separator and so below the one before it, which leaves
  // the commands in call order, DataCheck first. With a null separator they would go below the
  // outputs instead.
  d.check = AddCommand(menu.data, "DataCheck", QStringLiteral("データ点検(&C)..."), outputs);
  d.register_round =
      AddCommand(menu.data, "RegisterRound", QStringLiteral("組み合わせを登録(&A)..."), outputs);
  d.enter_results =
      AddCommand(menu.data, "EnterResults", QStringLiteral("結果と払戻金(&R)..."), outputs);
  d.edit_ratings =
      AddCommand(menu.data, "EditRatings", QStringLiteral("レーティング(&T)..."), outputs);
  d.undo = AddCommand(menu.data, "UndoChange", QStringLiteral("元に戻す(&U)"), outputs);
  // Appended after PrintSheet, since BuildMainMenu has already added the outputs; the two commands
  // that follow pass no `before` and land below it.
  menu.data->addSeparator();
  d.pools_info = AddCommand(menu.data, "PoolsInfo", QStringLiteral("プールの情報(&I)..."));
  d.league_results =
      AddCommand(menu.data, "LeagueResults", QStringLiteral("リーグ戦の結果(&G)..."));
  return d;
}

}  // namespace kanaboshi
