#pragma once
// Interim: filled in by the reader work.
