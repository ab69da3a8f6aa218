// The main window: the categories as toggling speed buttons, Scan and Abort, the toolbar of image buttons
// (pictures from the program's skin file), the progress area, the glass pie of findings per category, and
// the findings list; the scan runs on its own thread and reaches the window through the observer dispatch.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/Repair.h"
#include "engine/ScanTypes.h"
#include "ui/vcl/Forms.h"

namespace controls {
class TQORButton;
class TQORSpeedButton;
class TQORImageBtn;
}  // namespace controls
namespace observer {
class TCustomDispatch;
}  // namespace observer

namespace desk {

class TDeskSession;
class TFeedObserver;
class TFindingsList;
class TFindingsPie;
class TPickerPanel;
class TMapPage;
class TProgressArea;
class TScanFeed;
class TRepairThread;
class TScanThread;
class TStatusFile;
struct TScanState;

class TMainWindow : public platform::TForm {
 public:
  static constexpr int kWidth = 1040, kHeight = 700;

  // skinPath is the program's path: its folder holds the Images folder with the skin file.
  TMainWindow(TDeskSession& session, const std::string& skinPath);
  ~TMainWindow() override;

  // The categories switched on, in ordinal order.
  engine::TScanTypeArr Categories() const;
  void StartScan();
  void AbortScan();
  bool Scanning() const;
  // Runs the interface thread until the scan has ended and everything it sent is shown.
  void WaitForScan();
  const TScanState* ScanState() const;
  // The scanning thread's record of the abort, once the scan has ended.
  int ProgressAfterAbort() const { return FProgressAfterAbort; }
  int FoundAfterAbort() const { return FFoundAfterAbort; }

  // Repairs the chosen findings: the dry run's listing first, then, once confirmed, the repair and its
  // result, each in a message box; a new scan follows a repair that changed something. The dry run and the
  // repair run on a thread of their own, the window showing the work meanwhile.
  void Repair();
  // Puts back what the last repair (or the one whose backup is given) removed, after a confirmation, on a
  // thread of its own.
  void Undo(const std::string& backup = {});
  // Whether a repair, its dry run or an undo runs now.
  bool Working() const;
  // Runs the interface thread until no repair or undo runs and what the last one sent is shown.
  void WaitForWork();
  // The Repair button: where the backup goes, chosen in the picker (folders opened with Enter or a double
  // click), then Repair. The Undo button: which backup beside the inputs to undo, newest first, then Undo.
  void ChooseBackupPlace();
  void ChooseBackup();
  // Adds the selected finding to the exclusion list and scans again.
  void KeepSelected();
  // Keeps the window's state in the file from now on, rewritten whenever it changes.
  void SetStatusFile(const std::string& path);

  // Where the next repair keeps its backup: a new folder beside the inputs unless set.
  std::string BackupPlace() const;
  void SetBackupPlace(const std::string& value) { FBackupPlace = value; }
  const std::string& LastBackup() const { return FLastBackup; }
  const TRepairRun& LastRun() const { return FLastRun; }

  void Dispatch(platform::TMessage& m) override;

  controls::TQORSpeedButton* CategoryButton(engine::TScanType t) const { return FCategoryButtons[t]; }
  controls::TQORButton* ScanButton() const { return FScanButton; }
  controls::TQORButton* AbortButton() const { return FAbortButton; }
  controls::TQORImageBtn* RepairButton() const { return FRepairButton; }
  controls::TQORImageBtn* UndoButton() const { return FUndoButton; }
  controls::TQORImageBtn* KeepButton() const { return FKeepButton; }
  controls::TQORImageBtn* AllButton() const { return FAllButton; }
  controls::TQORImageBtn* NoneButton() const { return FNoneButton; }
  TFindingsList& List() const { return *FList; }
  TFindingsPie& Pie() const { return *FPie; }
  TProgressArea& Progress() const { return *FProgress; }
  TPickerPanel& Picker() const { return *FPicker; }
  // The disk image's cluster map, when the session reads an image; null otherwise.
  TMapPage* MapPage() const { return FMapPage; }

 private:
  void BuildCategories();
  void BuildToolbar(const std::string& skinPath);
  void ScanChanged();  // the feed's observers' work, on the interface thread
  void ScanEnded();
  void EndThread();
  bool Busy() const { return Scanning() || Working() || FAsking; }
  // Runs the job on its thread, the progress area showing line meanwhile; then is called back here.
  void StartJob(TRepairJob job, const std::string& line,
                void (TMainWindow::*then)(const TRepairJob&, const TRepairRun&));
  void EndJob();
  void DryRunDone(const TRepairJob& job, const TRepairRun& run);
  void RepairDone(const TRepairJob& job, const TRepairRun& run);
  void UndoDone(const TRepairJob& job, const TRepairRun& run);
  void UpdateButtons();
  void WriteStatus();
  int Ask(const std::string& text, const std::string& caption, uint32_t flags);
  void ShowPlaces(const std::string& folder, const std::string& place);
  void EndPicker();

  TDeskSession& FSession;
  std::array<controls::TQORSpeedButton*, engine::kScanTypeCount> FCategoryButtons{};
  controls::TQORButton* FScanButton = nullptr;
  controls::TQORButton* FAbortButton = nullptr;
  controls::TQORImageBtn* FRepairButton = nullptr;
  controls::TQORImageBtn* FUndoButton = nullptr;
  controls::TQORImageBtn* FKeepButton = nullptr;
  controls::TQORImageBtn* FAllButton = nullptr;
  controls::TQORImageBtn* FNoneButton = nullptr;
  TProgressArea* FProgress = nullptr;
  TFindingsPie* FPie = nullptr;
  TFindingsList* FList = nullptr;
  TPickerPanel* FPicker = nullptr;
  TMapPage* FMapPage = nullptr;
  std::unique_ptr<observer::TCustomDispatch> FDispatch;
  std::vector<std::unique_ptr<TFeedObserver>> FObservers;
  std::shared_ptr<TScanFeed> FFeed;
  std::unique_ptr<TScanThread> FThread;
  std::unique_ptr<TRepairThread> FRepairThread;
  // What follows a job, posted by its hand-over so that the boxes it shows run outside the hand-over.
  std::function<void()> FJobDone;
  bool FAsking = false;  // a message box is open
  std::string FAskCaption;
  TRepairJob::TKind FJobKind = TRepairJob::jkDryRun;
  std::string FLastResult;
  std::unique_ptr<TStatusFile> FStatusFile;
  int FWorkTimer = 0;
  bool FShownEnd = false;
  int FProgressAfterAbort = 0, FFoundAfterAbort = 0;
  std::string FBackupPlace, FLastBackup;
  TRepairRun FLastRun;
};

}  // namespace desk
