-- A sale return's move names the issue it returns (the temporary line it was written from
-- says which) and counts on that issue as returned; more than the issue has left is refused.
CREATE TRIGGER sale_return_counts AFTER INSERT ON storemove
WHEN NEW.quantity < 0 AND NEW.temp_item_id IS NOT NULL
 AND (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id) IS NOT NULL
 AND (SELECT movetype FROM voucher WHERE voucher_id = NEW.voucher_id) = 11
BEGIN
    SELECT RAISE(ABORT, 'ORA-20900: A visszavét mennyisége több, mint a kiadásból még visszavehető!')
     WHERE -NEW.quantity > (SELECT m.quantity - coalesce(m.storno_quantity, 0) + 0.0005 FROM storemove m
                             WHERE m.storemove_id = (SELECT original_id FROM move_temp_item
                                                      WHERE temp_id = NEW.temp_item_id));
    UPDATE storemove SET storno_quantity = coalesce(storno_quantity, 0) - NEW.quantity
     WHERE storemove_id = (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id);
    UPDATE storemove SET original_id = (SELECT original_id FROM move_temp_item WHERE temp_id = NEW.temp_item_id)
     WHERE storemove_id = NEW.storemove_id;
END;
