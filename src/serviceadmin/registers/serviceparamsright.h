#pragma once
// The service module's master-data registers open with the view right or the edit right.

// Whether the user holds "service_params_view" or "service_params"; without either the
// user is told of both and false comes back.
bool HasServiceParamsRight();
