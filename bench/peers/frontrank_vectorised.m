function ranks = frontrank_vectorised(objectives, count)
  % Every front as an Octave user would find them without the plug-in:
  % peel the first front of what is left, one vectorised dominance test of
  % every column left against column i, until count columns are ranked.
  N = columns(objectives);
  ranks = repmat(intmax("int32"), N, 1);
  left = 1:N;
  front = 0;
  while !isempty(left) && N - numel(left) < count
    front += 1;
    x = objectives(:, left);
    inFront = true(1, numel(left));
    for i = 1:numel(left)
      inFront(i) = !any(all(x <= x(:, i), 1) & any(x < x(:, i), 1));
    end
    ranks(left(inFront)) = front;
    left = left(!inFront);
  end
end
