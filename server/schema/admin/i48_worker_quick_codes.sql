-- A worker's quick-login code lives in two places: the code's own account (a cus_link row
-- named by the code, which quick_user maps to the worker), which the worker register
-- reads, and zsm_quick_code, which the sign-in checks. The worker record renames a code
-- without knowing its PIN, so a PIN's hash keeps the code it was made with: pin_code,
-- null while that is the code itself.
ALTER TABLE zsm_quick_code ADD COLUMN pin_code VARCHAR2(2);
