#pragma once

// Registers the services' dump sections, and the session state's before them.
void RegisterServicesTypes();
