function failed = check_error(label, err, id, message)
  % err is what a try/catch caught, or [] when the call raised nothing.
  if isempty(err)
    printf("FAIL: %s\n  raised no error\n", label);
    failed = true;
    return;
  end
  failed = !(strcmp(err.identifier, id) && strcmp(err.message, message));
  if failed
    printf("FAIL: %s\n  got  %s: %s\n  want %s: %s\n", label, err.identifier, err.message, id, message);
  end
end
