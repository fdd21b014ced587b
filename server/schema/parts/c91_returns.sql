-- A return's move (a sale return on a delivery note, a return to the supplier on a receipt
-- prefix) names the move it returns (the temporary line it was written from says which) and
-- counts on that move as returned; more than the move has left is refused.
CREATE TRIGGER return_counts AFTER INSERT ON storemove
WHEN NEW.quantity < 0 AND NEW.temp_item_id IS NOT NULL
 AND (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id) IS NOT NULL
 AND (SELECT movetype FROM voucher WHERE voucher_id = NEW.voucher_id) IN (2, 10, 11)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: A visszáru mennyisége több, mint ami a bizonylatból még visszavehető!')
     WHERE -NEW.quantity > (SELECT m.quantity - coalesce(m.storno_quantity, 0) + 0.0005 FROM storemove m
                             WHERE m.storemove_id = (SELECT original_id FROM move_temp_item
                                                      WHERE temp_id = NEW.temp_item_id));
    UPDATE storemove SET storno_quantity = coalesce(storno_quantity, 0) - NEW.quantity
     WHERE storemove_id = (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id);
    UPDATE storemove SET original_id = (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id)
     WHERE storemove_id = NEW.storemove_id;
END;
