function octave_peers(mode, varargin)
  % Times a plug-in and the vectorised Octave code on a data file written by
  % bench/peer_table; prints name, median seconds per call and a check
  % figure per line, as bench/peers/peer_driver does.
  %   octave_peers("frontmark", file, M, N, withVectorised)
  %   octave_peers("conepick", objectivesFile, directionsFile, M, N, maxAngle, withVectorised)
  %   octave_peers("frontrank", file, M, N, count, withVectorised)
  % frontrank lines come in pairs, every front and an early stop at count
  % (".stop"), with the check figure of peer_driver's frontrank lines.
  if strcmp(mode, "frontrank")
    [file, M, N, count, withVectorised] = varargin{:};
    x = readDoubles(file, M, N);
    t = peer_timing("frontrank(x)", struct("x", x));
    printf("plugin\t%.9g\t%d\n", t, rankCheck(x, frontrank(x), N));
    t = peer_timing("frontrank(x, count)", struct("x", x, "count", count));
    printf("plugin.stop\t%.9g\t%d\n", t, rankCheck(x, frontrank(x, count), count));
    if withVectorised
      t = peer_timing("frontrank_vectorised(x, N)", struct("x", x, "N", N));
      printf("octave.vectorised\t%.9g\t%d\n", t, rankCheck(x, frontrank_vectorised(x, N), N));
      t = peer_timing("frontrank_vectorised(x, count)", struct("x", x, "count", count));
      printf("octave.vectorised.stop\t%.9g\t%d\n", t, rankCheck(x, frontrank_vectorised(x, count), count));
    end
  elseif strcmp(mode, "frontmark")
    [file, M, N, withVectorised] = varargin{:};
    x = readDoubles(file, M, N);
    t = peer_timing("frontmark(x)", struct("x", x));
    printf("plugin\t%.9g\t%d\n", t, nnz(frontmark(x) ~= -1));
    if withVectorised
      t = peer_timing("frontmark_vectorised(x)", struct("x", x));
      printf("octave.vectorised\t%.9g\t%d\n", t, nnz(frontmark_vectorised(x) ~= -1));
    end
  else
    [objectivesFile, directionsFile, M, N, maxAngle, withVectorised] = varargin{:};
    x = readDoubles(objectivesFile, M, N);
    b = readDoubles(directionsFile, M, N);
    ideal = zeros(M, 1);
    nadir = ones(M, 1);
    picks = conepick(x, b, ideal, nadir, maxAngle);
    inputs = struct("x", x, "b", b, "ideal", ideal, "nadir", nadir, "maxAngle", maxAngle);
    t = peer_timing("conepick(x, b, ideal, nadir, maxAngle)", inputs);
    printf("plugin\t%.9g\t%d\n", t, nnz(picks ~= -1));
    if withVectorised
      theirs = conepick_vectorised(x, b, ideal, nadir, maxAngle);
      t = peer_timing("conepick_vectorised(x, b, ideal, nadir, maxAngle)", inputs);
      % The check figure counts the directions where both pick the same column.
      printf("octave.vectorised\t%.9g\t%d\n", t, nnz(theirs == picks));
    end
  end
end

function check = rankCheck(x, ranks, count)
  % peer_driver's check figure: the NaN-free columns' ranks, cut at the
  % front where a stop at count falls, weighted by position, modulo 2^31 - 1
  % (-1 on data with NaN when the stop is early: the cut differs there).
  clean = !any(isnan(x), 1);
  if !all(clean) && count < columns(x)
    check = -1;
    return;
  end
  r = double(ranks(clean));
  r(r == double(intmax("int32"))) = 0;
  sizes = accumarray(r(r > 0), 1);
  stop = find(cumsum(sizes) >= count, 1);
  if isempty(stop)
    stop = numel(sizes);
  end
  r(r > stop) = 0;
  check = mod(sum((1:numel(r))' .* r), 2147483647);
end

function x = readDoubles(file, M, N)
  f = fopen(file, "r", "ieee-le");
  x = fread(f, [M, N], "double");
  fclose(f);
end
