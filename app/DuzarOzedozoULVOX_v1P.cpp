/*
 * Builds the application on the platform's backend, creates Form1, then hands control to Run.
 */
#include "toolkit/Application.h"
#include "toolkit/PlatformBackend.h"
#include "ui/DuzarOzedozoULVOX_v1.h"
#include "ui/ProgramIcon.h"

int main() {
    const auto backend = toolkit::CreatePlatformBackend();
    // Declared after the backend, so it is destroyed first.
    toolkit::TApplication application(*backend);
    toolkit::Application->Initialize();
    toolkit::Application->SetIcon(kProgramIcon);
    toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");
    toolkit::Application->CreateForm(Form1);
    toolkit::Application->Run();
    return 0;
}
