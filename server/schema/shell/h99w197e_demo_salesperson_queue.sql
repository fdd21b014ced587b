-- The demo keeps a reservation queue per vehicle, and Kiss Anna reserves her buyers'
-- vehicles in it: her salesperson's role adds, changes and drops reservations; she opens
-- the queue itself too, on the deal card and from the menu. Reserving for another
-- salesperson and reordering the queue stay with the sales manager.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT u.user_id, 'ncar_func_reserving_view' FROM users u WHERE u.username = 'kissa';
