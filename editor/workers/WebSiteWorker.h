#pragma once

class EditorContext;

// Web Site: opens the address of the "WebSite" setting in the user's browser; a browser
// that cannot be started is reported in an error box.
void OnHelpWebSite(EditorContext& context);
