#pragma once

// Routes the lower layers' user messages into message boxes with an OK button.
void InstallMessageBoxHandler();
