// データ点検: the faults that the check finds in the data files, one row
// each, or a line that says it found none; its notes follow the faults.
#ifndef KANABOSHI_APP_DIALOGS_DATA_CHECK_DIALOG_H_
#define KANABOSHI_APP_DIALOGS_DATA_CHECK_DIALOG_H_

#include <QDialog>

#include "data/csv/data_folder_check.h"

namespace kanaboshi {

class DataCheckDialog : public QDialog {
  Q_OBJECT

 public:
  DataCheckDialog(const FolderFindings& findings, QWidget* parent);
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_DIALOGS_DATA_CHECK_DIALOG_H_
