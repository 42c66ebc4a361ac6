// 組み合わせを登録: the 26 team boxes' pairings appended to the round card
// file as the next round, once the user has said yes.
#ifndef KANABOSHI_APP_DIALOGS_REGISTER_ROUND_H_
#define KANABOSHI_APP_DIALOGS_REGISTER_ROUND_H_

#include "app/window/window_services.h"
#include "data/store/round_card_edit.h"

class QWidget;

namespace kanaboshi {

// Asks whether to register `pairings` (Shift-JIS, home sides first) as the
// next round, OK being the default, and appends it on OK. Returns whether the
// file changed. A refusal or a write error throws kanaboshi::Error before the
// question or with the file as it was.
bool RegisterPairingsAsNextRound(QWidget* parent, const WindowServices& services,
                                 const RoundPairings& pairings);

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_REGISTER_ROUND_H_
