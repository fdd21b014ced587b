-- The tablet's checklist of a repair order is filled in under the repair order's edit
-- right; the demo's administrator holds it, as the other rights of the workshop.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'workform_edit');
