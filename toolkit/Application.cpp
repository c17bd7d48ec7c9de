#include "toolkit/Application.h"

#include "core/Exceptions.h"
#include "os/ExecutablePath.h"
#include "toolkit/ApplicationPlatform.h"
#include "toolkit/Dialogs.h"
#include "toolkit/FailureReportText.h"
#include "toolkit/Form.h"

#include <new>

namespace toolkit {

TApplication* Application = nullptr;

namespace {

// Where a failure out of a handler goes: the failure report.
void ReportFailure(const std::exception_ptr& escaped) {
    try {
        std::rethrow_exception(escaped);
    } catch (const Exception& failure) {
        Application->ShowException(failure);
    } catch (const std::bad_alloc&) {
        Application->ShowException(OutOfMemory());
    } catch (const std::exception& failure) {
        Application->ShowException(Exception(failure.what()));
    }
}

} // namespace

TApplication::TApplication(Backend& backend)
    : backend_(backend), platform_(backend.StartApplication()) {
    Application = this;
    SetFailureSink(ReportFailure);
}

TApplication::~TApplication() {
    forms_.clear();
    SetFailureSink(nullptr);
    Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::SetIcon(std::span<const std::string_view> pictures) {
    platform_->SetIcon(pictures);
}

void TApplication::SetTitle(std::string_view title) {
    title_ = title;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_)
        mainForm_ = created;
    created->AfterConstruction();
}

void TApplication::Run() {
    if (!mainForm_)
        return;
    mainForm_->Show();
    platform_->Run();
}

std::string TApplication::ExeName() const {
    os::ExecutablePathResult found = os::ExecutablePath();
    if (!found.failure.empty())
        throw EFOpenError("Cannot find the path of the running executable: " + found.failure);
    return std::move(found.path);
}

void TApplication::ShowException(const Exception& failure) {
    // A failure that reaches this report quotes text of the code page, such as the entry
    // field's characters; read as UTF-8 where its bytes happen to form it, the report would
    // quote other characters than the field shows.
    ShowMessageBox(title_, FailureReportText(failure.Message()));
}

} // namespace toolkit
