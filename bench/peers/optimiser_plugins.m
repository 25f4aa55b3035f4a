function optimiser_plugins(list, span)
  % Times frontmark(x), frontrank(x) and frontrank(x, floor(N / 2)) in
  % Octave on every point of LIST (the points.tsv of optimiser_fronts
  % --plugin-points: a data file's path first on every line), each call as a
  % user's loop makes it (peer_timing, samples of SPAN seconds or more).
  % Prints the line's number and the three medians in seconds, a line each.
  fid = fopen(list, "r");
  number = 0;
  line = fgetl(fid);
  while ischar(line)
    fields = strsplit(line, "\t");
    x = readPoint(fields{1});
    count = floor(columns(x) / 2);
    inputs = struct("x", x, "count", count);
    t1 = peer_timing("frontmark(x)", inputs, span);
    t2 = peer_timing("frontrank(x)", inputs, span);
    t3 = peer_timing("frontrank(x, count)", inputs, span);
    printf("%d\t%.9g\t%.9g\t%.9g\n", number, t1, t2, t3);
    fflush(stdout);
    number += 1;
    line = fgetl(fid);
  end
  fclose(fid);
end

function x = readPoint(file)
  % optimiser_runs' format: M and N as 32-bit integers, then the doubles.
  fid = fopen(file, "r");
  counts = fread(fid, 2, "int32");
  x = fread(fid, [counts(1), counts(2)], "double");
  fclose(fid);
end
