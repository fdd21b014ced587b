-- The accounting query window's tray modes start the synchronisation of the trays to the
-- booking side, which asks the right of the synchronisation queue: the demo's accountant
-- holds it.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (2, 'sync_select');
