// Building the main window and what its buttons do.
#include "desk/MainWindow.h"

#include <algorithm>
#include <filesystem>

#include "controls/GlyphResources.h"
#include "controls/QORButtons.h"
#include "controls/QORImageBtn.h"
#include "desk/BackupList.h"
#include "desk/Categories.h"
#include "desk/FeedObserver.h"
#include "desk/FindingsList.h"
#include "desk/FindingsPie.h"
#include "desk/KeepList.h"
#include "desk/MapPage.h"
#include "desk/PickerPanel.h"
#include "desk/ProgressArea.h"
#include "desk/RepairWorker.h"
#include "desk/ScanFeed.h"
#include "desk/ScanWorker.h"
#include "desk/Session.h"
#include "desk/StatusFile.h"
#include "observer/CustomDispatch.h"
#include "platform/Exception.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/SystemMetrics.h"

namespace desk {

using namespace platform;
using namespace controls;

namespace {
// The layout: the categories down the left, the toolbar and the progress across the top, the pie beside
// the progress, the list below them.
constexpr int kMargin = 8, kCategoryWidth = 176, kCategoryHeight = 22, kToolbarHeight = 36, kToolWidth = 150;
// The places follow from each other: kRight is 8 + 176 + 8 = 192, kTopArea 8 + 36 + 8 = 52 and
// kListTop 52 + 216 + 8 = 276. Change the sizes and these move along.
constexpr int kRight = kMargin + kCategoryWidth + kMargin;
constexpr int kPieWidth = 240, kPieHeight = 216;
constexpr int kTopArea = kMargin + kToolbarHeight + kMargin;
constexpr int kListTop = kTopArea + kPieHeight + kMargin;
// How often the progress area moves on while a repair runs (application clock).
constexpr uint32_t kWorkStep = 100;
// Posted to the window once a job's run has been handed over.
constexpr uint32_t kJobDone = WM_USER + 1;

// BuildToolbar pairs these rows by index with its slots array, so the order and the number of
// entries must agree in both places.
const struct {
  const char* Name;
  const char* Caption;
} kTools[] = {
    {"RepairButton", "Repair\nchosen findings"},
    {"UndoButton", "Undo\nthe last repair"},
    {"KeepButton", "Keep this\nnever report it"},
    {"AllButton", "Choose all"},
    {"NoneButton", "Choose none"},
};
}  // namespace

TMainWindow::TMainWindow(TDeskSession& session, const std::string& skinPath)
    : TForm(nullptr), FSession(session), FDispatch(std::make_unique<observer::TCustomDispatch>(true)) {
  SetName("MainForm");
  SetCaption("regsweep: registry maintenance");
  SetBounds(0, 0, kWidth, kHeight);
  SetColor(clBtnFace);
  RegisterGlyphResources();
  BuildCategories();
  BuildToolbar(skinPath);

  const int right = kWidth - kMargin;
  FProgress = new TProgressArea(this);
  FProgress->SetParent(this);
  FProgress->SetBounds(kRight, kTopArea, right - kRight - kPieWidth - kMargin, 90);
  FPie = new TFindingsPie(this);
  FPie->SetParent(this);
  FPie->SetColor(clBtnFace);
  FPie->SetBounds(right - kPieWidth, kTopArea, kPieWidth, kPieHeight);
  FList = new TFindingsList(this);
  FList->SetParent(this);
  FList->SetBounds(kRight, kListTop, right - kRight, kHeight - kListTop - kMargin);
  FList->OnChange = [this] { UpdateButtons(); };
  FList->OnSelect = [this] { UpdateButtons(); };
  FPicker = new TPickerPanel(this);
  FPicker->SetParent(this);
  // The picker takes the very rectangle of the list. Whoever opens it hides the list first, and
  // EndPicker shows the list again.
  FPicker->SetBounds(kRight, kListTop, right - kRight, kHeight - kListTop - kMargin);
  FPicker->OnCancel = [this] { EndPicker(); };
  // With a disk image, the toolbar's last place switches the area below it to the volume's cluster map.
  const int toolsEnd = kRight + static_cast<int>(std::size(kTools)) * (kToolWidth + 4);
  FMapPage = AddMapPage(*this, FSession, {kRight, kTopArea, right, kHeight - kMargin},
                        {toolsEnd, kMargin, right, kMargin + kToolbarHeight});

  // Each part of the window follows the scan as an observer of its own.
  FObservers.push_back(std::make_unique<TFeedObserver>([this] { FProgress->ShowState(FFeed->State()); }));
  // This observer is told of each change in the feed too; ScanChanged picks out the one that ends
  // the scan.
  FObservers.push_back(std::make_unique<TFeedObserver>([this] { ScanChanged(); }));
  for (auto& o : FObservers) FDispatch->Attach(o.get());
  FProgress->ShowState(TScanState{});
  // This has to come last: it reads the list, the picker and the buttons, which must all exist by
  // then.
  UpdateButtons();
}

TMainWindow::~TMainWindow() {
  // Without the request, EndThread would wait for the scan to run to its natural end.
  if (FFeed) FFeed->RequestAbort();
  EndThread();
  // A repair is not cut short: the files it writes stay whole.
  FRepairThread.reset();
  // The timer's callback holds a pointer to this window, so it must be gone before the window is.
  if (FWorkTimer) Application().RemoveTimer(FWorkTimer);
  if (FFeed) FFeed->Detach();
  for (auto& o : FObservers) FDispatch->Detach(o.get());
}

void TMainWindow::BuildCategories() {
  for (int i = 0; i < engine::kScanTypeCount; ++i) {
    auto* b = new TQORSpeedButton(this);
    b->SetParent(this);
    b->SetName("Category" + std::to_string(i));
    b->SetBounds(kMargin, kMargin + i * (kCategoryHeight + 2), kCategoryWidth, kCategoryHeight);
    b->SetCaption(CategoryCaption(static_cast<engine::TScanType>(i)));
    b->SetHint(engine::ScanTypeName(static_cast<engine::TScanType>(i)));
    b->SetShowHint(true);
    b->SetFlat(true);
    b->SetFlatStyle(bfsBorderless);
    // A group of its own for each, all up allowed: every button toggles by itself.
    b->SetGroupIndex(i + 1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    FCategoryButtons[static_cast<size_t>(i)] = b;
  }
  const int top = kMargin + engine::kScanTypeCount * (kCategoryHeight + 2) + kMargin;
  // Scan and Abort share the width of the category column: (176 - 8) / 2 = 84 each, Scan from 8 to
  // 92 and Abort from 100 to 184.
  const int half = (kCategoryWidth - kMargin) / 2;
  FScanButton = new TQORButton(this);
  FScanButton->SetParent(this);
  FScanButton->SetName("ScanButton");
  FScanButton->SetCaption("Scan");
  FScanButton->SetBounds(kMargin, top, half, 30);
  FScanButton->OnClick = [this](TObject*) { StartScan(); };
  FAbortButton = new TQORButton(this);
  FAbortButton->SetParent(this);
  FAbortButton->SetName("AbortButton");
  FAbortButton->SetKind(bkAbort);
  FAbortButton->SetCaption("Abort");
  FAbortButton->SetBounds(kMargin + half + kMargin, top, half, 30);
  FAbortButton->OnClick = [this](TObject*) { AbortScan(); };
}

void TMainWindow::BuildToolbar(const std::string& skinPath) {
  // Same order as kTools: the button made from row i is stored through slot i, and the click
  // handlers below rely on that.
  TQORImageBtn** slots[] = {&FRepairButton, &FUndoButton, &FKeepButton, &FAllButton, &FNoneButton};
  for (size_t i = 0; i < std::size(kTools); ++i) {
    auto* b = new TQORImageBtn(this);
    b->SetParent(this);
    b->SetName(kTools[i].Name);
    b->SetCaption(kTools[i].Caption);
    b->SetCaptionLeftMargin(6);
    b->SetBounds(kRight + static_cast<int>(i) * (kToolWidth + 4), kMargin, kToolWidth, kToolbarHeight);
    *slots[i] = b;
  }
  FRepairButton->OnClick = [this](TObject*) { ChooseBackupPlace(); };
  FUndoButton->OnClick = [this](TObject*) { ChooseBackup(); };
  FKeepButton->OnClick = [this](TObject*) { KeepSelected(); };
  FAllButton->OnClick = [this](TObject*) { FList->SetAllChecked(true); };
  FNoneButton->OnClick = [this](TObject*) { FList->SetAllChecked(false); };
  // The pictures come from the skin file beside the program; without it the buttons show their captions.
  TQORImageFile skin(nullptr, skinPath, "regsweep-desk.xml", false);
  skin.LoadImageXML(this, TControlTypes{ctImageBtn});
}

// A button's index is the number of its scan type, so the result comes in enum order. With no
// button down it is empty.
engine::TScanTypeArr TMainWindow::Categories() const {
  engine::TScanTypeArr out;
  for (int i = 0; i < engine::kScanTypeCount; ++i)
    if (FCategoryButtons[static_cast<size_t>(i)]->Down()) out.push_back(static_cast<engine::TScanType>(i));
  return out;
}

// Goes by the state that the feed has handed over, not by the thread: a finished thread still
// counts as scanning until its end has arrived here.
bool TMainWindow::Scanning() const { return FFeed && !FFeed->State().Finished; }

// The pointer leads into the current feed, which StartScan replaces, so do not keep it across a
// new scan. It is null before the first one.
const TScanState* TMainWindow::ScanState() const { return FFeed ? &FFeed->State() : nullptr; }

void TMainWindow::StartScan() {
  if (Busy()) return;
  // The earlier thread and feed are wound up before the new feed is made, so that late news of the
  // old scan cannot be shown as part of this one.
  EndThread();
  if (FFeed) FFeed->Detach();
  FFeed = std::make_shared<TScanFeed>(FDispatch.get());
  // Set here rather than left to the thread, so that the progress area and the buttons show a
  // running scan at once.
  FFeed->State().Running = true;
  FShownEnd = false;
  FProgressAfterAbort = FFoundAfterAbort = 0;
  FList->SetFindings({});
  FPie->ShowFindings({});
  // The request takes the categories as the buttons stand now; toggling one during the scan has no
  // effect until the next.
  FThread = std::make_unique<TScanThread>(
      FFeed, TScanRequest{FSession.Inputs(), FSession.ExcludesToRead(), FSession.Database(), Categories()});
  FThread->Start();
  FProgress->ShowState(FFeed->State());
  UpdateButtons();
}

// A request and no more: the scan winds itself up, and the window learns of the end through the
// feed as usual.
void TMainWindow::AbortScan() {
  if (Scanning()) FFeed->RequestAbort();
}

void TMainWindow::WaitForScan() {
  // Waiting for Finished is not enough, since hand-overs may still be queued behind it. Both
  // queues have to be served here, or the state that the loop waits for would never arrive.
  while (Scanning() || (FFeed && FFeed->Pending())) {
    Application().CheckSynchronize(5);
    Application().ProcessMessages();
  }
  Application().ProcessMessages();
}

void TMainWindow::EndThread() {
  if (!FThread) return;
  // The trace is read after the thread has ended, as nothing writes to it then, and before the
  // thread object that holds it is dropped.
  FThread->WaitFor();
  FProgressAfterAbort = FThread->AbortTrace().ProgressAfter;
  FFoundAfterAbort = FThread->AbortTrace().FoundAfter;
  FThread.reset();
  // Hand-overs still on their way run now, while the feed still has its observers.
  while (FFeed && FFeed->Pending()) Application().CheckSynchronize(5);
}

void TMainWindow::ScanChanged() {
  // The feed may report again after the end. FShownEnd lets the first such report through, so the
  // list is not refilled and the user's check marks are not lost.
  if (!FFeed->State().Finished || FShownEnd) return;
  FShownEnd = true;
  ScanEnded();
}

// Runs for an aborted or failed scan as well, so the findings gathered up to that point are shown.
void TMainWindow::ScanEnded() {
  FList->SetFindings(FFeed->State().Categories);
  FPie->ShowFindings(FFeed->State().Categories);
  UpdateButtons();
}

void TMainWindow::UpdateButtons() {
  // An open picker blocks the same buttons as a running job, because it stands in for the list
  // that they act on. Abort is left out of this and depends on the scan alone.
  const bool busy = Busy() || FPicker->Visible();
  FScanButton->SetEnabled(!busy);
  FAbortButton->SetEnabled(Scanning());
  FRepairButton->SetEnabled(!busy && FList->ChosenCount() > 0);
  FUndoButton->SetEnabled(!busy);
  // "Keep this" works on the selected row and not on the check marks, and a heading row has no
  // finding to keep.
  FKeepButton->SetEnabled(!busy && FList->FindingAt(FList->Selected()) != nullptr);
  FAllButton->SetEnabled(!busy);
  FNoneButton->SetEnabled(!busy);
  // The status file is rewritten from here, so whatever changes the window's state must end in
  // UpdateButtons to be reported.
  WriteStatus();
}

void TMainWindow::SetStatusFile(const std::string& path) {
  FStatusFile = path.empty() ? nullptr : std::make_unique<TStatusFile>(path);
  WriteStatus();
}

// The order of the tests decides the state when several hold: an open question comes before a
// scan, a scan before a job, a job before the picker. With none of these, the outcome of the last
// scan is given, or "ready" if there was none.
void TMainWindow::WriteStatus() {
  if (!FStatusFile) return;
  TStatus s;
  // Indexed by FJobKind, so the order must follow the job kinds.
  static const char* const kJobStates[] = {"checking", "repairing", "undoing"};
  if (FAsking) {
    s.State = "asking";
    s.Question = FAskCaption;
  } else if (Scanning()) {
    s.State = "scanning";
  } else if (Working()) {
    s.State = kJobStates[FJobKind];
  } else if (FPicker->Visible()) {
    s.State = "choosing";
  } else if (!FFeed) {
    s.State = "ready";
  } else {
    // An error outranks an abort: a scan with both is reported as failed.
    s.State = !FFeed->State().Error.empty() ? "failed" : FFeed->State().Aborted ? "aborted" : "scanned";
  }
  // Points into the feed instead of copying. This holds because the text is made from it before
  // the function returns.
  if (FFeed) s.Scan = &FFeed->State();
  s.Chosen = static_cast<int>(FList->Chosen().size());
  s.LastResult = FLastResult;
  s.LastBackup = FLastBackup;
  for (const cli::TInput& in : FSession.Inputs())
    if (in.Kind == cli::TInput::ikReg) s.Registry.push_back(in.Value);
  s.Folder = FSession.Folder();
  FStatusFile->Write(StatusText(s));
}

// Shows a box and returns the answer. Meanwhile the status file reads "asking" with the caption as
// the question, which tells a program following it that the window waits for the user.
int TMainWindow::Ask(const std::string& text, const std::string& caption, uint32_t flags) {
  // While the box is open the window's own buttons wait: the box's modal loop still delivers their clicks.
  FAsking = true;
  FAskCaption = caption;
  UpdateButtons();
  const int answer = Application().MessageBox(text, caption, flags);
  FAsking = false;
  UpdateButtons();
  return answer;
}

// Receives the message that StartJob's callback posts and runs the stored rest of the job; all
// other messages go to the form.
void TMainWindow::Dispatch(TMessage& m) {
  if (m.Msg != kJobDone) {
    TForm::Dispatch(m);
    return;
  }
  // Taken first: what it runs may start the next job.
  if (std::function<void()> done = std::move(FJobDone)) {
    // A moved-from std::function may still hold something. Working() tests FJobDone, so it is
    // emptied explicitly or the window could seem busy for good.
    FJobDone = nullptr;
    done();
  }
}

// A place chosen in the picker is kept until a repair has been carried out. If the user declines
// after the check, the next attempt still uses it.
std::string TMainWindow::BackupPlace() const {
  return FBackupPlace.empty() ? FSession.NewPlace("regsweep-backup") : FBackupPlace;
}

// The second half covers the gap between the thread handing over its run and the posted message
// being handled. Without it a new job could start there and overwrite FJobDone.
bool TMainWindow::Working() const { return (FRepairThread && FRepairThread->Working()) || FJobDone; }

void TMainWindow::WaitForWork() {
  while (Working()) {
    Application().CheckSynchronize(5);
    Application().ProcessMessages();
  }
  Application().ProcessMessages();
}

// Starts a repair, check or undo on its own thread and arranges for the given method to run once
// it is done. That method gets the job and its run, and may itself start another job.
void TMainWindow::StartJob(TRepairJob job, const std::string& line,
                           void (TMainWindow::*then)(const TRepairJob&, const TRepairRun&)) {
  // The thread before, if any, has handed its run over (this may be called from that hand-over).
  FRepairThread.reset();
  // Copied now, because the job is moved into the thread before the progress area needs the name.
  const std::string detail = job.Backup;
  FJobKind = job.Kind;
  FRepairThread =
      std::make_unique<TRepairThread>(std::move(job), [this, then](const TRepairJob& j, const TRepairRun& run) {
        // The rest runs from the queue: the exec thread is let go before a box waits for the user.
        FJobDone = [this, then, j, run] {
          // The progress area goes back to the scan before the result is shown, so it does not
          // keep moving behind an open box.
          EndJob();
          (this->*then)(j, run);
          UpdateButtons();
        };
        PostMessage(Handle(), kJobDone, 0, 0);
      });
  FProgress->ShowWork(line, detail);
  if (!FWorkTimer) FWorkTimer = Application().AddTimer(kWorkStep, [this] { FProgress->Step(); });
  FRepairThread->Start();
  UpdateButtons();
}

void TMainWindow::EndJob() {
  if (FWorkTimer) Application().RemoveTimer(FWorkTimer);
  // Zero stands for no timer; StartJob adds one when it finds that, so two never run together.
  FWorkTimer = 0;
  FProgress->ShowState(FFeed ? FFeed->State() : TScanState{});
}

// Repairing takes two jobs: a dry run here, then the real one from DryRunDone if the user agrees
// to its report.
void TMainWindow::Repair() {
  if (Busy()) return;
  std::vector<cli::TFindingFields> chosen = FList->Chosen();
  if (chosen.empty()) {
    Ask("No finding is chosen: tick the ones to repair.", "Repair", MB_OK);
    return;
  }
  const std::string line = "Checking what repairing " + std::to_string(chosen.size()) + " findings would change";
  // What would change, before anything does.
  StartJob(RepairJob(FSession, std::move(chosen), BackupPlace(), true), line, &TMainWindow::DryRunDone);
}

void TMainWindow::DryRunDone(const TRepairJob& dry, const TRepairRun& run) {
  // Status 2 means the check failed, so the real repair is not offered and the errors are shown
  // instead.
  if (run.Status == 2) {
    FLastRun = run;
    Ask("Nothing was changed:\n" + run.Errors, "Repair", MB_OK | MB_ICONERROR);
    return;
  }
  if (Ask(run.Report + "\nRepair now, keeping a backup in " + dry.Backup + "?", "Repair",
          MB_OKCANCEL | MB_ICONWARNING) != IDOK)
    return;
  const std::string line = "Repairing " + std::to_string(dry.Chosen.size()) + " findings";
  // Uses the findings and the backup place of the checked job, not those of the list again, so
  // what is repaired is what the user has just agreed to.
  StartJob(RepairJob(FSession, dry.Chosen, dry.Backup, false), line, &TMainWindow::RepairDone);
}

void TMainWindow::RepairDone(const TRepairJob&, const TRepairRun& run) {
  FLastRun = run;
  ApplyRepairRun(FSession, run);
  // The place is used up now; the next repair is given a new one.
  FBackupPlace.clear();
  const cli::TFixResult& r = FLastRun.Result;
  // A run that made no backup leaves the earlier one as the target for undo.
  if (!r.Backup.empty()) FLastBackup = r.Backup;
  std::string summary = std::to_string(r.Repaired()) + " repaired, " +
                        std::to_string(r.Repaired(cli::TFixOutcome::foKept)) + " kept, " +
                        std::to_string(r.Repaired(cli::TFixOutcome::foNotRepaired)) + " refused";
  FLastResult = summary;
  Ask(summary + "\n\n" + FLastRun.Report + FLastRun.Errors, "Repair", MB_OK);
  // With a backup made, the registry may have changed and the findings shown are out of date.
  // Without one, the list and its check marks stay as they are.
  if (!r.Backup.empty()) StartScan();
}

void TMainWindow::Undo(const std::string& backup) {
  if (Busy()) return;
  // An empty argument stands for the last repair of this session; if there was none, nothing
  // happens.
  const std::string from = backup.empty() ? FLastBackup : backup;
  if (from.empty()) return;
  if (Ask("Put back what the repair with the backup " + from + " removed?", "Undo", MB_OKCANCEL) != IDOK) return;
  StartJob(UndoJob(FSession, from), "Putting back what the repair removed", &TMainWindow::UndoDone);
}

void TMainWindow::UndoDone(const TRepairJob& job, const TRepairRun& run) {
  FLastRun = run;
  ApplyRepairRun(FSession, run);
  FLastResult = FLastRun.Status == 2 ? "nothing put back from " + job.Backup : "put back from " + job.Backup;
  Ask(FLastRun.Report + FLastRun.Errors, "Undo", FLastRun.Status == 2 ? MB_OK | MB_ICONERROR : MB_OK);
  // After a failure the last backup is remembered and the findings stay, so the undo can be tried
  // again.
  if (FLastRun.Status == 2) return;
  if (job.Backup == FLastBackup) FLastBackup.clear();
  StartScan();
}

// The buttons come last because UpdateButtons looks at whether the picker is still visible.
void TMainWindow::EndPicker() {
  FPicker->Done();
  FList->SetVisible(true);
  UpdateButtons();
}

// Fills the picker with the folders around one folder, and calls itself again when one of them is
// opened. The offered backup place moves along with it.
void TMainWindow::ShowPlaces(const std::string& folder, const std::string& place) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  const fs::path here(folder);
  // At the root the parent is the folder itself, so no line leading upwards is offered.
  if (here.has_parent_path() && here.parent_path() != here) folders.push_back(here.parent_path().string());
  std::vector<std::string> below;
  std::error_code ec;
  // The forms taking an error code are used so that an unreadable folder ends the listing instead
  // of throwing. An entry whose kind cannot be told is left out.
  for (fs::directory_iterator it(here, ec), end; !ec && it != end; it.increment(ec))
    if (std::error_code kind; it->is_directory(kind)) below.push_back(it->path().string());
  std::sort(below.begin(), below.end());
  folders.insert(folders.end(), below.begin(), below.end());
  std::vector<TChoiceList::TLine> lines;
  for (size_t i = 0; i < folders.size(); ++i)
    lines.push_back({i == 0 && folders.size() > below.size() ? ".. (the folder above)"
                                                             : fs::path(folders[i]).filename().string() + "/",
                     true});
  FPicker->OnChoose = [this, folders](int line) {
    if (line < 0) return;
    // Copied out of the captured list, because ShowPlaces replaces OnChoose and with it the
    // closure that owns the list.
    const std::string f = folders[static_cast<size_t>(line)];
    ShowPlaces(f, TDeskSession::NewPlaceIn(f, kBackupStem));
  };
  // The line is ignored: the backup goes to the place named in the heading, and the lines serve
  // for moving between folders. FBackupPlace must be set before Repair, which reads it through
  // BackupPlace.
  FPicker->OnOk = [this, place](int) {
    EndPicker();
    FBackupPlace = place;
    Repair();
  };
  FPicker->Ask("The backup goes to " + place + "   (Enter opens a folder)", std::move(lines),
               "Repair with this backup");
}

void TMainWindow::ChooseBackupPlace() {
  if (Busy() || FList->ChosenCount() == 0) return;
  const std::string place = BackupPlace();
  const std::filesystem::path p(place);
  FList->SetVisible(false);
  // A place without a folder part lies in the current directory, so browsing starts there.
  ShowPlaces(p.has_parent_path() ? p.parent_path().string() : ".", place);
  UpdateButtons();
}

void TMainWindow::ChooseBackup() {
  if (Busy()) return;
  std::vector<TBackupEntry> backups = FindBackups(FSession.Folder());
  const bool known = std::any_of(backups.begin(), backups.end(), [this](const TBackupEntry& e) {
    std::error_code ignored;
    // Compares the folders themselves, so one backup written as two different paths is not listed
    // twice. If either cannot be looked up, the answer is false.
    return std::filesystem::equivalent(e.Path, FLastBackup, ignored);
  });
  // The last repair's backup, kept elsewhere, comes first.
  if (!FLastBackup.empty() && !known) backups.insert(backups.begin(), {FLastBackup, "this session", true, {}});
  std::vector<TChoiceList::TLine> lines;
  bool any = false;
  for (const auto& b : backups) {
    // Unfinished backups are listed and marked as such, but the picker does not open unless at
    // least one is finished.
    lines.push_back({BackupLine(b), b.Finished});
    any = any || b.Finished;
  }
  if (!any) {
    Ask("No backup to undo from was found in " + FSession.Folder() + ".", "Undo", MB_OK);
    return;
  }
  // ShowPlaces may have left its handler here, and choosing a backup would then open a folder.
  FPicker->OnChoose = nullptr;
  FPicker->OnOk = [this, backups](int line) {
    if (line < 0) return;
    EndPicker();
    Undo(backups[static_cast<size_t>(line)].Path);
  };
  FList->SetVisible(false);
  FPicker->Ask("Undo the repair that made the backup chosen (newest first)", std::move(lines), "Undo this repair");
  UpdateButtons();
}

void TMainWindow::KeepSelected() {
  if (Busy()) return;
  const cli::TFindingFields* f = FList->FindingAt(FList->Selected());
  if (!f) return;
  const std::string entry = KeepEntry(*f);
  if (entry.empty()) {
    Ask("This finding's key name cannot stand on a line of the exclusion list.", "Keep this", MB_OK | MB_ICONERROR);
    return;
  }
  try {
    AddToExclusionList(FSession.Excludes(), entry);
  } catch (const Exception& e) {
    Ask(e.what(), "Keep this", MB_OK | MB_ICONERROR);
    return;
  }
  // A new scan reads the changed list, which is how the kept finding comes to count as excluded.
  StartScan();
}

}  // namespace desk
